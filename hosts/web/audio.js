// The game's sound in Web Audio. The game mixes; the page only carries its PCM to the
// speakers: through an AudioWorklet where the page is a secure context, else through a
// ScriptProcessor. Browsers start sound only after a touch, so start() waits for one.
'use strict';

class BubbleAudio {
  // pull(frames) returns an Int16Array of frames * channels samples, or null when none.
  constructor(rate, channels, pull) {
    this.rate = rate;
    this.channels = channels;
    this.pull = pull;
    this.context = null;
  }

  static toFloat(pcm) {
    const f = new Float32Array(pcm.length);
    for (let i = 0; i < pcm.length; i += 1) f[i] = pcm[i] / 32768;
    return f;
  }

  async start() {
    if (this.context) {
      if (this.context.state === 'suspended') await this.context.resume();
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      this.context = new Context({ sampleRate: this.rate, latencyHint: 'interactive' });
    } catch (_) {
      this.context = new Context();
    }
    if (this.context.audioWorklet && window.isSecureContext) {
      await this.context.audioWorklet.addModule('pcm-worklet.js');
      const node = new AudioWorkletNode(this.context, 'bubble-pcm', {
        numberOfInputs: 0,
        outputChannelCount: [2],
        processorOptions: { rate: this.rate, channels: this.channels },
      });
      node.port.onmessage = (e) => {
        const pcm = this.pull(e.data);
        const chunk = BubbleAudio.toFloat(pcm || new Int16Array(e.data * this.channels));
        node.port.postMessage(chunk, [chunk.buffer]);
      };
      node.connect(this.context.destination);
    } else {
      this.startScriptProcessor();
    }
    if (this.context.state === 'suspended') await this.context.resume();
  }

  startScriptProcessor() {
    const node = this.context.createScriptProcessor(2048, 0, 2);
    const step = this.rate / this.context.sampleRate; // source frames per output frame
    const ch = this.channels;
    let prev = new Float32Array(ch); // the last source frame, index 0 of the next window
    let pos = 0;
    node.onaudioprocess = (e) => {
      const out = e.outputBuffer, n = out.length;
      const wanted = Math.floor(pos + (n - 1) * step) + 1;
      const pcm = this.pull(wanted) || new Int16Array(wanted * ch);
      const at = (frame, c) => (frame === 0 ? prev[c] : pcm[(frame - 1) * ch + c] / 32768);
      for (let o = 0; o < out.numberOfChannels; o += 1) {
        const data = out.getChannelData(o), c = Math.min(o, ch - 1);
        for (let i = 0; i < n; i += 1) {
          const p = pos + i * step, whole = Math.floor(p), t = p - whole;
          const a = at(whole, c);
          data[i] = a + (at(whole + 1, c) - a) * t;
        }
      }
      for (let c = 0; c < ch; c += 1) prev[c] = pcm[(wanted - 1) * ch + c] / 32768;
      pos = pos + n * step - wanted;
    };
    node.connect(this.context.destination);
  }

  suspend() {
    if (this.context && this.context.state === 'running') this.context.suspend();
  }

  resume() {
    if (this.context && this.context.state === 'suspended') this.context.resume();
  }
}
