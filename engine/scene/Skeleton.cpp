/*
 * Plays named frame animations read from a JSON file by swapping the frame of one child sprite.
 * Loading resolves each frame name through the sprite frame cache, so playback only indexes into
 * ready lists. setAnimation and addAnimation build entries that point into those lists; update()
 * moves the current entry's time on, hands over to queued entries, picks the frame and reports
 * finished passes. Time in current_ runs even when no animation is set, which is how a delayed
 * first entry waits.
 */
#include "engine/scene/Skeleton.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonReader.h"
#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kDefaultFrameDuration = 0.1f;

// Keeps the trailing slash so a file name can be appended directly: "a/b/hero.json" gives "a/b/",
// and a bare "hero.json" gives "".
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

} // namespace

Ptr<Skeleton> Skeleton::create(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    Ptr<Skeleton> skeleton(new Skeleton());
    if (!skeleton->initWithFile(jsonFile, atlasFile, scale)) return {};
    return skeleton;
}

bool Skeleton::initWithFile(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    if (!Node::init()) return false;
    std::string text = FileUtils::getInstance()->getStringFromFile(jsonFile);
    rapidjson::Document doc;
    // Preset for text that parses but whose root is something else, such as an array.
    std::string reason = "not an object";
    if (!JsonReader::parse(text, doc, &reason) || !doc.IsObject()) {
        log("Skeleton: cannot read %s: %s", jsonFile.c_str(), reason.c_str());
        return false;
    }

    std::string atlas = atlasFile;
    // An atlas named in the JSON is relative to the JSON's own folder, while one passed by the
    // caller is used as given.
    if (atlas.empty() && doc.HasMember("atlas") && doc["atlas"].IsString())
        atlas = folderOf(jsonFile) + doc["atlas"].GetString();
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // The atlas has to be in the cache before the frame names below are looked up.
    if (!atlas.empty() && !cache->isSpriteFramesWithFileLoaded(atlas)) cache->addSpriteFramesWithFile(atlas);

    Vec2 anchor(0.5f, 0);
    if (doc.HasMember("anchor") && doc["anchor"].IsArray() && doc["anchor"].Size() == 2 && doc["anchor"][0].IsNumber() &&
        doc["anchor"][1].IsNumber())
        anchor = Vec2(doc["anchor"][0].GetFloat(), doc["anchor"][1].GetFloat());

    if (doc.HasMember("animations") && doc["animations"].IsObject()) {
        for (auto& member : doc["animations"].GetObject()) {
            const auto& value = member.value;
            if (!value.IsObject() || !value.HasMember("frames") || !value["frames"].IsArray()) continue;
            Animation animation;
            // showFrame() divides by the frame duration, so zero, negative or non-numeric values
            // fall back to the default.
            if (value.HasMember("frameDuration") && value["frameDuration"].IsNumber() &&
                value["frameDuration"].GetFloat() > 0)
                animation.frameDuration = value["frameDuration"].GetFloat();
            else
                animation.frameDuration = kDefaultFrameDuration;
            // A name the cache does not know still takes up a slot as the placeholder, so the
            // animation keeps its length; entries that are not strings are skipped.
            for (const auto& frame : value["frames"].GetArray())
                if (frame.IsString()) animation.frames.emplace_back(cache->getSpriteFrameOrPlaceholder(frame.GetString()));
            // Animations without frames are never stored. showFrame() relies on this: it computes
            // index % count and count - 1.
            if (!animation.frames.empty()) animations_[member.name.GetString()] = std::move(animation);
        }
    }

    picture_ = Sprite::create();
    picture_->setAnchorPoint(anchor);
    picture_->setScale(scale);
    addChild(picture_);
    return true;
}

std::vector<std::string> Skeleton::getAnimationNames() const {
    std::vector<std::string> names;
    for (const auto& [name, animation] : animations_) names.push_back(name);
    return names;
}

float Skeleton::getAnimationDuration(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? 0 : it->second.duration();
}

std::string Skeleton::getCurrentAnimationName(int track) const {
    return track == 0 && current_.animation ? current_.name : "";
}

// The entry points into animations_, whose elements stay at the same address because std::map does
// not move them. On failure `out` is left untouched.
bool Skeleton::makeEntry(const std::string& name, bool loop, float delay, Entry& out) const {
    auto it = animations_.find(name);
    if (it == animations_.end()) {
        log("Skeleton: no animation '%s'", name.c_str());
        return false;
    }
    out = Entry();
    out.animation = &it->second;
    out.name = name;
    out.loop = loop;
    out.delay = delay;
    return true;
}

bool Skeleton::setAnimation(int track, const std::string& name, bool loop) {
    Entry entry;
    // Validation comes before the queue is cleared, so a rejected call leaves the current playback
    // alone.
    if (track != 0 || !makeEntry(name, loop, 0, entry)) return false;
    queue_.clear();
    start(std::move(entry));
    return true;
}

bool Skeleton::addAnimation(int track, const std::string& name, bool loop, float delay) {
    Entry entry;
    if (track != 0 || !makeEntry(name, loop, delay, entry)) return false;
    // With nothing playing or queued, a delay <= 0 starts the entry at once. A positive delay is
    // counted from a freshly reset current_, whose time starts at 0.
    if (!current_.animation && queue_.empty()) {
        if (delay <= 0) {
            start(std::move(entry));
            return true;
        }
        // Nothing plays: the entry waits for its delay alone.
        current_ = Entry();
    }
    queue_.push_back(std::move(entry));
    return true;
}

// The picture is not touched, so the last frame shown stays on screen.
void Skeleton::clearTracks() {
    queue_.clear();
    current_ = Entry();
}

// Shows the first frame right away instead of waiting for the next update().
void Skeleton::start(Entry entry) {
    current_ = std::move(entry);
    current_.time = 0;
    current_.passes = 0;
    showFrame();
}

void Skeleton::showFrame() {
    const Animation* animation = current_.animation;
    if (!animation) return;
    size_t count = animation->frames.size();
    // With 4 frames of 0.1 s, a time of 0.45 gives index 4: a looping entry wraps to frame 0, a
    // one-shot stays on frame 3.
    auto index = static_cast<size_t>(std::floor(current_.time / animation->frameDuration));
    index = current_.loop ? index % count : std::min(index, count - 1);
    if (!picture_->isFrameDisplayed(animation->frames[index].get())) picture_->setSpriteFrame(animation->frames[index].get());
}

// Seconds from the previous entry's start to the next one's. A delay <= 0 is an offset from the
// end of the first pass: a 0.5 s animation with delay -0.1 hands over at 0.4. This holds for
// looping entries too, so a queued entry ends a loop after one pass.
float Skeleton::startDelayOf(const Entry& next, const Entry& previous) const {
    if (next.delay > 0) return next.delay;
    float duration = previous.animation ? previous.animation->duration() : 0;
    return std::max(0.f, duration + next.delay);
}

void Skeleton::reportPasses() {
    const Animation* animation = current_.animation;
    if (!animation || animation->duration() <= 0) return;
    // Counts whole passes from the total time, so one long step can report several: at 1.1 s a 0.5
    // s loop has made 2, and with 1 already reported the listener is called once more. A one-shot
    // is capped at 1 because its time keeps growing while it holds its last frame.
    int passes = static_cast<int>(current_.time / animation->duration());
    if (!current_.loop) passes = std::min(passes, 1);
    // The listener may change the track; stop reporting for an entry that is gone.
    std::string name = current_.name;
    while (current_.animation == animation && current_.name == name && current_.passes < passes) {
        ++current_.passes;
        if (completeListener_) completeListener_(0, name);
    }
}

void Skeleton::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Skeleton::update(float dt) {
    if (!current_.animation && queue_.empty()) return;
    // The time scale also stretches or shortens queue delays, since they are compared with this
    // same time.
    current_.time += dt * timeScale_;
    // Hand over to queued entries whose start has come, carrying the time past it.
    while (!queue_.empty()) {
        float startAt = startDelayOf(queue_.front(), current_);
        if (current_.time < startAt) break;
        if (current_.animation) {
            // The outgoing entry's passes are reported before start() replaces it, or its
            // completion would be lost. The listener may empty the queue, hence the second check
            // before front() is used.
            reportPasses();
            if (queue_.empty()) break;
        }
        // At time 0.62 with a start at 0.5, the next entry begins 0.12 s in. A large step can
        // therefore run through several short entries in this loop.
        float carried = current_.time - startAt;
        Entry next = std::move(queue_.front());
        queue_.pop_front();
        start(std::move(next));
        // Set after start(), which zeroes the time.
        current_.time = carried;
    }
    // start() drew the frame for time 0, so the frame is chosen again for the carried time.
    showFrame();
    reportPasses();
}

} // namespace eng
