/*
 * Stateless helpers for comparing versions, reading URLs and handling advertisement picture files.
 * A picture's file name comes from the last part of its URL, and the download check and the
 * storage path both build on that one rule. Links are resolved against a base URL by plain text
 * work, without network access.
 */
#include "config/KivConfigUtils.h"

#include "engine/platform/Device.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "kit/KivTools.h"

#include <algorithm>
#include <vector>
#include <cctype>
#include <cstdlib>

// Positive when `a` is newer, negative when older. "1.10.0" against "1.9.3" gives 10 - 9 = 1,
// since parts compare as numbers. "1.x.2" against "1.5.3" skips the middle part and gives 2 - 3 =
// -1. An empty `a` gives 1, even when `b` is empty too.
int KivConfigUtils::compareVersions(const std::string& a, const std::string& b) {
    if (a.empty()) return 1;
    if (b.empty()) return -1;
    std::vector<std::string> partsA = kivSplit(a, ".");
    std::vector<std::string> partsB = kivSplit(b, ".");
    size_t common = std::min(partsA.size(), partsB.size());
    for (size_t i = 0; i < common; ++i) {
        const std::string& pa = partsA[i];
        const std::string& pb = partsB[i];
        // Long digit runs would overflow; such a part is as unreadable as letters.
        if (pa.size() > 9 || pb.size() > 9 || !kivIsAllNum(pa) || !kivIsAllNum(pb))
            continue;
        int va = std::atoi(pa.c_str());
        int vb = std::atoi(pb.c_str());
        if (va != vb) return va - vb;
    }
    // With the common parts equal, the longer version is newer, so "1.2" ranks below "1.2.0".
    if (partsA.size() < partsB.size()) return -1;
    if (partsA.size() > partsB.size()) return 1;
    return 0;
}

std::string KivConfigUtils::converToLocalKey(const std::string& key) {
    switch (eng::Device::getLanguageType()) {
    case eng::LanguageType::ENGLISH: return key + "_en";
    case eng::LanguageType::CHINESE: return key + "_zh";
    // Other languages use the key without a suffix.
    default: return key;
    }
}

std::vector<std::string> KivConfigUtils::kivSplit(const std::string& text, const std::string& separator) {
    return KivTools::kivSplit(text, separator);
}

bool KivConfigUtils::kivIsAllNum(const std::string& text) { return KivTools::kivIsAllNum(text); }

std::string KivConfigUtils::parseFileNameFromUrl(const std::string& url) {
    size_t slash = url.rfind('/');
    if (slash == std::string::npos) return "";
    std::string name = url.substr(slash + 1);
    // "." and ".." consist of allowed characters, so they must be refused by name, or the path
    // would point at a folder.
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxFileNameBytes) return "";
    // Everything outside this set is refused, not replaced: "b.png" passes, while "b.png?v=2"
    // yields an empty name because of the '?' and '='.
    bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-';
    });
    return plain ? name : "";
}

std::string KivConfigUtils::getAdImgDir() {
    return eng::FileUtils::getInstance()->getWritablePath() + kAdImgFolder + "/";
}

std::string KivConfigUtils::getAdImgPath(const std::string& url) {
    std::string name = parseFileNameFromUrl(url);
    return name.empty() ? "" : getAdImgDir() + name;
}

bool KivConfigUtils::isImgDownloaded(const std::string& url) {
    // No picture means nothing to wait for. A URL without a usable file name, by contrast, counts
    // as not downloaded.
    if (url.empty()) return true;
    std::string path = getAdImgPath(url);
    return !path.empty() && eng::FileUtils::getInstance()->isFileExist(path);
}

bool KivConfigUtils::isWebUrl(const std::string& url) {
    auto hasScheme = [&](const std::string& scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!hasScheme("http://") && !hasScheme("https://")) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

namespace {
// "http:", "javascript:", "file:" …: the link names its own scheme and is not read against a base.
bool hasScheme(const std::string& link) {
    const size_t colon = link.find(':');
    // A colon after '/', '?' or '#' belongs to the path or query: "a/b:c" is a relative link.
    if (colon == std::string::npos || colon == 0 || link.find_first_of("/?#") < colon) return false;
    if (!std::isalpha(static_cast<unsigned char>(link[0]))) return false;
    return std::all_of(link.begin(), link.begin() + static_cast<std::ptrdiff_t>(colon), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
}
} // namespace

// With base path "/app/bubble/bubble.json" and link "../img/a.png", the steps are "app" and
// "bubble"; "../" removes "bubble", and the result is the origin plus "/app/img/a.png". An empty
// result means the base is not a web URL.
std::string KivConfigUtils::resolveUrl(const std::string& base, const std::string& link) {
    if (hasScheme(link)) return link;
    if (!isWebUrl(base)) return "";
    const size_t hostStart = base.find("://") + 3;
    // For a base with nothing after its host the search finds nothing, and min turns that into the
    // full length.
    const size_t pathStart = std::min(base.find_first_of("/?#", hostStart), base.size());
    const std::string origin = base.substr(0, pathStart);
    // Stepping back two characters drops the base's "//" and keeps its "https:", as the link
    // brings its own slashes.
    if (link.rfind("//", 0) == 0) return base.substr(0, hostStart - 2) + link;
    if (!link.empty() && link[0] == '/') return origin + link;
    // The base's folder, as steps, then the link's steps on top of them.
    std::string path = base.substr(pathStart, base.find_first_of("?#", pathStart) - pathStart);
    // Only parts followed by a slash become steps, which leaves out the base's file name.
    std::vector<std::string> steps;
    size_t from = 1;
    for (size_t slash; (slash = path.find('/', from)) != std::string::npos; from = slash + 1)
        steps.push_back(path.substr(from, slash - from));
    std::string rest = link;
    for (;;) {
        if (rest.rfind("./", 0) == 0) rest.erase(0, 2);
        else if (rest.rfind("../", 0) == 0) {
            rest.erase(0, 3);
            // Surplus "../" steps stop at the root. Only those at the start of the link are
            // resolved; later ones stay in the text.
            if (!steps.empty()) steps.pop_back();
        } else break;
    }
    std::string resolved = origin;
    for (const std::string& step : steps) resolved += "/" + step;
    return resolved + "/" + rest;
}

eng::Texture2D* KivConfigUtils::loadAdImg(const std::string& path) {
    if (path.empty()) return nullptr;
    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(path);
    if (texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) return texture;
    // Deleting the file makes isImgDownloaded false again, so a later downloadImg fetches the
    // picture afresh.
    if (eng::FileUtils::getInstance()->removeFile(path)) eng::log("house ad: removed unreadable picture %s", path.c_str());
    return nullptr;
}
