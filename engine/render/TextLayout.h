#pragma once
// TextLayout: breaks UTF-8 text into lines that fit a width in a font. Lines break at '\n', at
// spaces, and between CJK characters (which have no spaces); a word wider than the width is split
// between characters. A width of 0 or less only breaks at '\n'.

#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// Width in pixels of one line of text in the font (0 for empty text or no font).
int measureTextWidth(TTF_Font* font, const std::string& text);
std::vector<std::string> wrapText(TTF_Font* font, const std::string& text, int maxWidth);

} // namespace eng
