/*
 * Works out new file names on plain strings and checks whether they can be used. Positions count
 * characters, not UTF-16 code units, so insertIntoName and deleteFromName translate them through
 * characterStarts before cutting, which keeps a cut from landing inside a surrogate pair.
 * nameTooLong measures the native form in bytes instead, because the file system's limits are in
 * bytes.
 */
#include "ops/documents/rename_rules.h"

#include <climits>
#include <vector>

#include "base/native_path.h"
#include "common/module1.h"

namespace ops::documents {

namespace {

// Where each character of `text` starts, plus the end: a surrogate pair is one character.
std::vector<qsizetype> characterStarts(const QString& text)
{
    // The list has one entry more than there are characters, so size() - 1 is the character count
    // and a cut at the very end has an index too. The letter "a" followed by a surrogate pair
    // gives 0, 1, 3.
    std::vector<qsizetype> starts;
    starts.reserve(text.size() + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        starts.push_back(i);
        // A high surrogate without its partner is not skipped over and counts as one character.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    starts.push_back(text.size());
    return starts;
}

// Bytes a component of a name may have (NAME_MAX) and a whole path (PATH_MAX with its NUL).
constexpr qsizetype kMaxNameBytes = NAME_MAX;
constexpr qsizetype kMaxPathBytes = PATH_MAX - 1;

} // namespace

bool HasInvalidChar(const QString& text)
{
    static const QString forbidden = QStringLiteral("\\\"/:*?<>|");
    for (QChar c : text)
        if (forbidden.contains(c))
            return true;
    return false;
}

QString invalidCharMessage()
{
    return QStringLiteral("文件名不能包括以下字符:") + QStringLiteral("\r\n") + QStringLiteral("\\ / :  * ? \" < > |");
}

QString replaceInName(const QString& base, const QString& find, const QString& replacement, bool all)
{
    // indexOf finds an empty string at every position, so with `all` set the loop below would
    // never advance.
    if (find.isEmpty())
        return base;
    QString result;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = base.indexOf(find, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        result += QStringView(base).mid(from, at - from);
        result += replacement;
        // The search goes on behind the match: replacing all "aa" in "aaa" by "b" gives "ba".
        from = at + find.size();
        if (!all)
            break;
    }
    result += QStringView(base).mid(from);
    return result;
}

QString applyCaseRule(const QString& text, const QString& rule)
{
    const bool upper = rule == kCaseUpper;
    if (!upper && rule != kCaseLower)
        return text;
    // Qt's case mapping turns a lone surrogate into U+FFFD, which would lose the bytes of
    // a name that is not UTF-8; those code units are kept as they are.
    QString result;
    result.reserve(text.size());
    qsizetype runStart = 0;
    // Converts whole runs instead of single code units, so surrogate pairs reach the case mapping
    // intact and a result may be longer than its source, as when "ß" becomes "SS".
    auto flush = [&](qsizetype end) {
        const QString run = text.mid(runStart, end - runStart);
        result += upper ? run.toUpper() : run.toLower();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (fsnames::isEscapedByte(text[i].unicode())) {
            flush(i);
            result += text[i];
            runStart = i + 1;
        }
    }
    // The last run has no escaped byte behind it to trigger its conversion.
    flush(text.size());
    return result;
}

std::optional<QString> insertIntoName(const QString& base, const QString& insert, int position, bool fromEnd)
{
    const std::vector<qsizetype> starts = characterStarts(base);
    const int length = int(starts.size()) - 1;
    // A position equal to the length is valid here, unlike in deleteFromName: it appends, or with
    // fromEnd inserts in front.
    if (position < 0 || position > length)
        return std::nullopt;
    const qsizetype cut = starts[fromEnd ? length - position : position];
    return base.left(cut) + insert + base.mid(cut);
}

QString deleteFromName(const QString& base, int position, int count, bool fromEnd)
{
    const std::vector<qsizetype> starts = characterStarts(base);
    const int length = int(starts.size()) - 1;
    if (position < 0 || count <= 0 || position >= length)
        return base;
    int first, last; // characters [first, last) go
    if (fromEnd) {
        last = length - position;
        // For "abcdef", position 1 and count 2, last is 5 and first is 3, which leaves "abcf". A
        // count of 9 is clamped to the start and leaves "f".
        first = std::max(0, last - count);
    } else {
        first = position;
        last = std::min(length, position + count);
    }
    return base.left(starts[first]) + base.mid(starts[last]);
}

std::optional<int> wholeNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The length limit keeps the value at 99999 or below, so it cannot overflow before the range
    // test. It also refuses "000007".
    if (trimmed.isEmpty() || trimmed.size() > 5)
        return std::nullopt;
    int value = 0;
    for (QChar c : trimmed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    if (value > 32767)
        return std::nullopt;
    return value;
}

bool nameTooLong(const QString& newPath)
{
    const QByteArray path = Module1::nativePath(newPath);
    const qsizetype slash = path.lastIndexOf('/');
    // Without a slash lastIndexOf gives -1, and the formula then yields the full size as the
    // name's length.
    return path.size() - slash - 1 > kMaxNameBytes || path.size() > kMaxPathBytes;
}

} // namespace ops::documents
