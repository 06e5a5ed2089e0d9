#pragma once
// FontCache: open TrueType fonts by (file, size). A font file is read once through FileUtils and
// shared by all its sizes. System font names that are not files ("Arial") map to the bundled font.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class FontCache {
public:
    static constexpr const char* kBundledFont = "fonts/font_pjw.ttf";

    static FontCache* getInstance();
    // Closes every font (tests, shutdown).
    static void destroyInstance();
    ~FontCache();

    // The font at a whole pixel size (at least 1); null when neither the file nor the bundled
    // font can be opened (logged once per file).
    TTF_Font* getFont(const std::string& file, int pixelSize);
    // The file a system font name resolves to.
    static std::string systemFontFile(const std::string& name);
    size_t getOpenFontCount() const { return fonts_.size(); }

private:
    std::shared_ptr<std::vector<unsigned char>> fileBytes(const std::string& file);

    std::map<std::string, std::shared_ptr<std::vector<unsigned char>>> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> reportedMissing_;
};

} // namespace eng
