#pragma once
// KivConfigUtils: helpers of the remote configuration — version comparison, localised member
// names, and where the house-advertisement pictures are kept ("kiv_ad_imgs" in the writable
// directory, each under the last segment of its URL when that is a plain file name).

#include <string>
#include <vector>

namespace eng {
class Texture2D;
}

class KivConfigUtils {
public:
    static constexpr const char* kAdImgFolder = "kiv_ad_imgs";
    // Longest picture file name kept.
    static constexpr size_t kMaxFileNameBytes = 100;

    // Dotted versions: > 0 when a is newer, < 0 when older, 0 when equal. Parts that are not
    // all digits are skipped; with no difference the one with more parts is newer. An empty
    // a counts as newer (1), an empty b as older (-1).
    static int compareVersions(const std::string& a, const std::string& b);
    // key + "_en" on an English device, + "_zh" on a Chinese one, key itself otherwise.
    static std::string converToLocalKey(const std::string& key);
    static std::vector<std::string> kivSplit(const std::string& text, const std::string& separator);
    static bool kivIsAllNum(const std::string& text);

    // The text after the last '/' when it is a plain file name (letters, digits, '.', '_',
    // '-'; not "." or ".."; at most kMaxFileNameBytes); "" otherwise.
    static std::string parseFileNameFromUrl(const std::string& url);
    // An empty URL counts as downloaded; otherwise its picture file exists.
    static bool isImgDownloaded(const std::string& url);
    // The picture folder, ending in '/'.
    static std::string getAdImgDir();
    // Where the picture of `url` is kept; "" when the URL has no usable file name.
    static std::string getAdImgPath(const std::string& url);
    // The picture kept at `path` through the texture cache; null when it cannot be decoded,
    // and then the file is deleted so a later run downloads it afresh.
    static eng::Texture2D* loadAdImg(const std::string& path);
    // http:// or https:// followed by something, without control characters.
    static bool isWebUrl(const std::string& url);
    // `link` read against the web URL `base` of the document it came from: a link with its own
    // scheme ("https:", "javascript:") as it is, "/path" on base's server, "//host/path" with base's scheme, anything else
    // beside base's last "/" ("./" and "../" steps taken, never above the server's root). Empty
    // when base is not a web URL and the link has no scheme.
    static std::string resolveUrl(const std::string& base, const std::string& link);
};
