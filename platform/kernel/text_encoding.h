// The program's two encodings: the dialogs' texts are Latin-1, one byte a
// character, while files, the clipboard and the system's file names are
// UTF-8. Every text that crosses from one to the other goes through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The character as UTF-8 at the end of out: one byte for ASCII, two beyond.
void AppendUtf8FromLatin1(std::string& out, unsigned char latin1);
// The text as UTF-8.
std::string Utf8FromLatin1(std::string_view latin1);

// The text as Latin-1, or nothing when it is no UTF-8 or holds a character
// beyond Latin-1 that no field can hold.
std::optional<std::string> Latin1FromUtf8(std::string_view utf8);
// The text as a dialog shows it: Latin-1, with a '?' for each character
// beyond Latin-1 and for each byte that is no UTF-8.
std::string ShownLatin1(std::string_view utf8);
