// Plays the game's PCM on the audio thread. The game lives on the page's thread, so this
// processor asks it for more whenever its queue runs low and plays what comes back,
// resampled when the context does not run at the game's rate.
class BubblePcm extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const o = options.processorOptions;
    this.channels = o.channels;
    this.step = o.rate / sampleRate; // source frames per output frame
    this.low = Math.ceil(o.rate * 0.06);
    this.ask = Math.ceil(o.rate * 0.04);
    this.queue = [];   // interleaved Float32Array chunks
    this.queued = 0;   // frames in the queue, past the read position
    this.pos = 0;      // fractional read position in queue[0]
    this.asked = false;
    this.port.onmessage = (e) => {
      this.queue.push(e.data);
      this.queued += e.data.length / this.channels;
      this.asked = false;
    };
  }

  sample(chunkIndex, frame, channel) {
    let c = chunkIndex, f = frame;
    while (c < this.queue.length) {
      const frames = this.queue[c].length / this.channels;
      if (f < frames) return this.queue[c][f * this.channels + channel];
      f -= frames;
      c += 1;
    }
    return 0;
  }

  process(_inputs, outputs) {
    const out = outputs[0];
    const n = out[0].length;
    for (let i = 0; i < n; i += 1) {
      if (this.queue.length === 0) {
        for (const ch of out) ch[i] = 0;
        continue;
      }
      const whole = Math.floor(this.pos), t = this.pos - whole;
      for (let ch = 0; ch < out.length; ch += 1) {
        const src = Math.min(ch, this.channels - 1);
        const a = this.sample(0, whole, src), b = this.sample(0, whole + 1, src);
        out[ch][i] = a + (b - a) * t;
      }
      this.pos += this.step;
      let frames = this.queue[0].length / this.channels;
      while (this.queue.length && this.pos >= frames) {
        this.pos -= frames;
        this.queued -= frames;
        this.queue.shift();
        frames = this.queue.length ? this.queue[0].length / this.channels : 0;
      }
    }
    if (!this.asked && this.queued - this.pos < this.low) {
      this.asked = true;
      this.port.postMessage(this.ask);
    }
    return true;
  }
}

registerProcessor('bubble-pcm', BubblePcm);
