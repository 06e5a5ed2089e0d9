/*
 * Lays a modal panel of keys over its parent and edits one line of text through it. A tap on a
 * character or wide key goes to type(), which changes text_ or shift_ and refreshes what is shown;
 * the key menu is rebuilt when the letters change case. Done hands text_ to the caller first, then
 * it and Cancel both end in close().
 */
#include "editor/ThemeKeyboard.h"

#include "engine/scene/Menu.h"

#include <cctype>

namespace {

using namespace EditorWidgets;

constexpr float kWidth = 720, kHeight = 620, kKey = 62, kPitch = 68;
// Longer than any theme line that fits the editor's line.
constexpr size_t kMaxLength = 70;
// Each character becomes one key, so a row holds at most ten: ten take 680 of the panel's 720,
// eleven would take 748.
const char* const kRows[] = {"1234567890", "qwertyuiop", "asdfghjkl'", "zxcvbnm,.!", "?:;-()"};

} // namespace

eng::Ptr<ThemeKeyboard> ThemeKeyboard::create(const std::string& text, std::function<void(const std::string&)> done,
                                              std::function<void()> closed) {
    eng::Ptr<ThemeKeyboard> keyboard(new ThemeKeyboard());
    if (!keyboard->init(text, std::move(done), std::move(closed))) return nullptr;
    return keyboard;
}

bool ThemeKeyboard::init(const std::string& text, std::function<void(const std::string&)> done,
                         std::function<void()> closed) {
    if (!eng::Layer::init()) return false;
    text_ = text;
    done_ = std::move(done);
    closed_ = std::move(closed);
    frame_ = modalPanel(this, kWidth, kHeight, 860);
    auto title = label("Theme line", 28, kInk);
    title->setPosition(kWidth / 2, kHeight - 36);
    frame_->addChild(title, 1);
    auto line = label("", 22, kInk, 0.5f, 0.5f, kWidth - 40);
    line->setPosition(kWidth / 2, kHeight - 90);
    line_ = line.get();
    frame_->addChild(line, 1);
    buildKeys();
    showText();
    return true;
}

void ThemeKeyboard::buildKeys() {
    // Emptied along with the old menu: after Shift the captions are "A" instead of "a", and a
    // leftover "a" would let buttonNamed() find a key that is gone.
    buttons_.clear();
    if (keys_) keys_->removeFromParent();
    auto menu = eng::Menu::create();
    menu->setPosition(0, 0);
    keys_ = menu.get();
    frame_->addChild(menu, 2);
    float y = kHeight - 160;
    for (const char* row : kRows) {
        const std::string keys = row;
        // Centres the row by the middle of its first key: ten keys start at (720 - 680) / 2 + 34 =
        // 54, six at 190.
        const float left = (kWidth - kPitch * static_cast<float>(keys.size())) / 2 + kPitch / 2;
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string key(1, shift_ ? static_cast<char>(std::toupper(static_cast<unsigned char>(keys[i]))) : keys[i]);
            auto item = button(key, kKey, kKey, kBlue, [this, key](eng::Ref*) { type(key); }, 28);
            item->setPosition(left + kPitch * static_cast<float>(i), y);
            buttons_.add(key, item.get());
            menu->addChild(item);
        }
        y -= kPitch;
    }
    // Five rows from 460 down, 68 apart, leave y at 120 for these keys.
    const struct {
        const char* caption;
        float x, width;
        eng::Color4B colour;
    } wide[] = {{"Shift", 90, 140, shift_ ? kRed : kBlue}, {"Space", 300, 260, kBlue}, {"Delete", 530, 180, kBlue}};
    for (const auto& k : wide) {
        const std::string caption = k.caption;
        auto item = button(caption, k.width, kKey, k.colour, [this, caption](eng::Ref*) { type(caption); }, 24);
        item->setPosition(k.x, y);
        buttons_.add(caption, item.get());
        menu->addChild(item);
    }
    auto done = button("Done", 200, 64, kRed, [this](eng::Ref*) {
        if (done_) done_(text_);
        close();
    });
    done->setPosition(kWidth / 2 - 120, 42);
    buttons_.add("Done", done.get());
    menu->addChild(done);
    auto cancel = button("Cancel", 200, 64, kBlue, [this](eng::Ref*) { close(); });
    cancel->setPosition(kWidth / 2 + 120, 42);
    buttons_.add("Cancel", cancel.get());
    menu->addChild(cancel);
}

void ThemeKeyboard::type(const std::string& key) {
    if (key == "Shift") {
        shift_ = !shift_;
        buildKeys();
        return;
    }
    // A full line ignores further characters, but Delete still works on it; on an empty line
    // Delete does nothing.
    if (key == "Delete") {
        if (!text_.empty()) text_.pop_back();
    } else if (text_.size() < kMaxLength) {
        text_ += key == "Space" ? " " : key;
    }
    // Shift lasts for one key press, even one a full line ignored; Delete leaves it on.
    if (shift_ && key != "Delete") {
        shift_ = false;
        buildKeys();
    }
    showText();
}

void ThemeKeyboard::showText() { line_->setString(text_ + "_"); }

void ThemeKeyboard::close() {
    // Copied first, because leaving the parent may free this panel and its members; nothing after
    // the removal may touch them.
    std::function<void()> closed = closed_;
    removeFromParent();
    if (closed) closed();
}
