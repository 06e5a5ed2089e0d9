/*
 * Builds property-list XML as strings in memory and puts finished text on disk. The two plist
 * builders share one header and write the root dict themselves, passing names and free text
 * through the escaper on the way into the markup. Saving is a separate step that reports failure
 * through a bool and an error string.
 */
#include "PlistWriter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Image.h"

namespace assetgen {

std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

namespace {

const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

bool isInteger(const std::string& s) {
    // strtol leaves end at the start of an empty string, which is already the terminator, so
    // without this test an empty value would pass as a number.
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtol(s.c_str(), &end, 10);
    return *end == '\0';
}

bool isReal(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return *end == '\0';
}

} // namespace

std::string atlasPlist(const std::vector<AtlasFrame>& frames, const std::string& textureFile, int w, int h) {
    std::ostringstream o;
    o << kHeader << "<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const AtlasFrame& f : frames) {
        // A frame at 2,4 sized 10 by 20 gives {{2,4},{10,20}}. Offset stays zero, rotated false
        // and sourceSize equal to the frame, so frames must be packed upright and untrimmed.
        o << "    <key>" << xmlEscape(f.name) << "</key>\n    <dict>\n"
          << "      <key>frame</key><string>{{" << f.x << "," << f.y << "},{" << f.w << "," << f.h << "}}</string>\n"
          << "      <key>offset</key><string>{0,0}</string>\n"
          << "      <key>rotated</key><false/>\n"
          << "      <key>sourceSize</key><string>{" << f.w << "," << f.h << "}</string>\n"
          << "    </dict>\n";
    }
    o << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
      << "    <key>format</key><integer>2</integer>\n"
      << "    <key>textureFileName</key><string>" << xmlEscape(textureFile) << "</string>\n"
      << "    <key>size</key><string>{" << w << "," << h << "}</string>\n"
      << "  </dict>\n</dict>\n</plist>\n";
    return o.str();
}

std::string particlePlist(const std::vector<std::pair<std::string, std::string>>& values) {
    std::ostringstream o;
    o << kHeader << "<dict>\n";
    for (const auto& [key, value] : values) {
        o << "  <key>" << xmlEscape(key) << "</key>";
        // The integer test comes before the real one because strtod accepts whole numbers too: 5
        // becomes an integer, 5.5 stops strtol at the dot and becomes a real, 5px fails both and
        // stays a string.
        if (value == "true" || value == "false") o << "<" << value << "/>";
        else if (isInteger(value)) o << "<integer>" << value << "</integer>";
        else if (isReal(value)) o << "<real>" << value << "</real>";
        else o << "<string>" << xmlEscape(value) << "</string>";
        o << "\n";
    }
    o << "</dict>\n</plist>\n";
    return o.str();
}

bool writeTextFile(const std::string& path, const std::string& text, std::string& error) {
    if (!makeParentDirs(path, error)) return false;
    std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so the check below also catches a write that fails only
        // then, such as on a full disk.
        out.close();
        if (!out) {
            error = "cannot write " + path;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace assetgen
