#pragma once
// The new names of the rename run, without widgets or files: replacing text in a base
// name, changing its letter case, inserting or deleting characters at a position. A
// character is one code point; a byte of a name that is not valid UTF-8 (U+DC80..U+DCFF,
// see Module1::nativePath) counts as one character and keeps its value.

#include <QString>
#include <optional>

namespace ops::documents {

// The case rules of the two case lists.
inline const QString kCaseKeep = QStringLiteral("大小写不变");
inline const QString kCaseUpper = QStringLiteral("全部大写");
inline const QString kCaseLower = QStringLiteral("全部小写");

// True when `text` holds a character no file name may hold: \ " / : * ? < > |
bool HasInvalidChar(const QString& text);
// The message shown for such a text.
QString invalidCharMessage();

// `base` with the non-overlapping occurrences of `find`, matched without regard to
// letter case from left to right, replaced by `replacement`: the first one only, or all
// of them. The replaced text is never searched again. An empty `find` changes nothing.
QString replaceInName(const QString& base, const QString& find, const QString& replacement, bool all);

// `text` in upper case for kCaseUpper, in lower case for kCaseLower, unchanged for any
// other rule (kCaseKeep, or no rule chosen).
QString applyCaseRule(const QString& text, const QString& rule);

// `insert` placed after the first `position` characters of `base` (fromEnd false), or
// so that exactly `position` characters of `base` follow it (fromEnd true). Nothing when
// `position` exceeds the length of `base`.
std::optional<QString> insertIntoName(const QString& base, const QString& insert, int position, bool fromEnd);

// `base` without `count` characters after its first `position` characters (fromEnd
// false), or before its last `position` characters (fromEnd true). Fewer than `count`
// available: all of them go. `position` at or past the length: nothing goes.
QString deleteFromName(const QString& base, int position, int count, bool fromEnd);

// A position or count box's text as a whole number from 0 to 32767 (blanks around it
// allowed); nothing for any other text, which only pasting can put there.
std::optional<int> wholeNumber(const QString& text);

// True when `newPath` cannot be a file name here: its last component is longer than the
// file system allows (255 bytes), or the whole path longer than a path may be.
bool nameTooLong(const QString& newPath);

} // namespace ops::documents
