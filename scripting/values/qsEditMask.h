// Edit masks: laying a text into a mask, as FormatMaskText does.
//
// A mask has up to three fields separated by ";": the mask itself, a
// save-literals flag ("0" means the value holds no literal characters; any
// other or none, that it holds them) and the blank character (default "_").
// In the mask:
//   L  letter, required       l  letter, optional
//   A  letter or digit, req.  a  letter or digit, optional
//   C  any character, req.    c  any character, optional
//   0  digit, required        9  digit, optional
//   #  digit or sign, optional
//   >  upper case from here   <  lower case from here   <>  neither
//   \  the next character is a literal     _  a blank literal
//   :  the time separator     /  the date separator
//   !  the value fills the last placeholders (blanks lead)
// Any other character is a literal. Each placeholder takes the value's next
// character (a whole UTF-8 sequence, counted as a letter); one that does not
// fit its placeholder, or a missing one, shows the blank character. When
// literals are saved, a value character equal to the literal at its place is
// skipped. Letters change case only in ASCII.
#pragma once

#include <string>
#include <string_view>

namespace cave::qs {

struct FormatSettings;

// Time and memory are in proportion to the mask, the value and the text;
// formattedMaskTextLength measures the text without making it.
std::string formatMaskText(std::string_view editMask, std::string_view value, const FormatSettings& settings);
size_t formattedMaskTextLength(std::string_view editMask, std::string_view value, const FormatSettings& settings);

} // namespace cave::qs
