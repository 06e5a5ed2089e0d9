#pragma once
// PngRows: a PNG decoded a band of rows at a time, so a decoder without threads can spread one
// big picture over several frames. Only the kinds the game's pictures are (8-bit grey or RGB,
// with or without alpha, not interlaced) are read here; anything else, or a file that goes
// wrong part way, is handed whole to the usual decoder, so the pixels are always its own.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct z_stream_s;

namespace eng {

class PngRows {
public:
    // Decodes a whole file the usual way (null when it does not decode).
    using WholeDecode = std::function<SDL_Surface*(const std::string& path)>;

    PngRows(std::string path, WholeDecode whole);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    // Decodes about `pixels` more pixels' worth of rows; true once the picture is complete.
    bool step(int pixels);
    // The finished picture (ARGB8888), now the caller's; null when it did not decode.
    SDL_Surface* release();

    // A whole file in one read (empty when it cannot be read); any thread.
    static std::vector<unsigned char> readFile(const std::string& path);

private:
    bool begin();
    bool nextData();
    bool inflateRows(int rows);
    bool unfilterAndStore();
    void fallBack();

    std::string path_;
    WholeDecode whole_;
    std::vector<unsigned char> file_;
    size_t next_ = 0; // offset of the next chunk in file_
    std::unique_ptr<z_stream_s> zip_;
    bool started_ = false, done_ = false;
    int width_ = 0, height_ = 0, channels_ = 0, row_ = 0;
    std::vector<unsigned char> line_, previous_; // a filtered row with its filter byte; the row before, unfiltered
    size_t lineFilled_ = 0;
    SDL_Surface* surface_ = nullptr;
};

} // namespace eng
