// Finding the file behind a document entry whose name holds "?": the entry shows "?" for
// each character of the name that could not be decoded, so the folder's raw names are
// matched against the entry's last component, "?" standing for exactly one character
// (one decoded character or one undecodable byte). Matching is case-sensitive, as the
// file system is, and "*" is an ordinary character.

#include <dirent.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "common/module1.h"

namespace Module1 {

namespace {

// The characters of `text`: a surrogate pair counts as one, any other code unit
// (including an escaped byte U+DC80..U+DCFF) as one.
std::vector<char32_t> charactersOf(const QString& text)
{
    std::vector<char32_t> result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            result.push_back(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            result.push_back(c.unicode());
        }
    }
    return result;
}

bool matchesPattern(const std::vector<char32_t>& pattern, const QString& name)
{
    const std::vector<char32_t> chars = charactersOf(name);
    if (chars.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < chars.size(); ++i)
        if (pattern[i] != U'?' && pattern[i] != chars[i])
            return false;
    return true;
}

// The folder's names in the order a search lists them: "." and ".." first, then every
// other name in byte order, so that "the first match" does not depend on the order the
// file system happens to return.
std::vector<QByteArray> listedNames(const QByteArray& folder)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.constData()), ::closedir);
    if (!dir)
        return {};
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    names.insert(names.begin(), {QByteArray("."), QByteArray("..")});
    return names;
}

} // namespace

QString WideBytesToString(const QByteArray& bytes)
{
    qsizetype end = bytes.size();
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        if (bytes[i] == 0 && bytes[i + 1] == 0) {
            end = i;
            break;
        }
    }
    QString result;
    result.reserve(end / 2);
    for (qsizetype i = 0; i + 1 < end; i += 2) {
        const auto low = static_cast<unsigned char>(bytes[i]);
        const auto high = static_cast<unsigned char>(bytes[i + 1]);
        result.append(QChar(char16_t(low | (high << 8))));
    }
    return result;
}

QString ResolveWideFileName(const QString& name)
{
    const QString folder = GetFolderPart(name);
    const QString pattern = name.mid(folder.size());
    // A "?" in a folder part makes the pattern invalid; an empty last component names
    // no file.
    if (pattern.isEmpty() || folder.contains(QLatin1Char('?')))
        return QString();
    const std::vector<char32_t> patternChars = charactersOf(pattern);
    for (const QByteArray& raw : listedNames(folder.isEmpty() ? QByteArray(".") : nativePath(folder))) {
        const QString candidate = fromNativePath(raw);
        if (!matchesPattern(patternChars, candidate))
            continue;
        // Only the first match counts, even when it is the folder itself or its parent.
        return raw == "." || raw == ".." ? QString() : candidate;
    }
    return QString();
}

QString ResolveDocumentPath(const QString& entry)
{
    if (!entry.contains(QLatin1Char('?')))
        return entry;
    return GetFolderPart(entry) + ResolveWideFileName(entry);
}

QStringList MatchingFileNames(const QString& name)
{
    const QString folder = GetFolderPart(name);
    const QString pattern = name.mid(folder.size());
    if (pattern.isEmpty() || folder.contains(QLatin1Char('?')))
        return {};
    const std::vector<char32_t> patternChars = charactersOf(pattern);
    QStringList matches;
    for (const QByteArray& raw : listedNames(folder.isEmpty() ? QByteArray(".") : nativePath(folder))) {
        const QString candidate = fromNativePath(raw);
        if (raw != "." && raw != ".." && matchesPattern(patternChars, candidate))
            matches << candidate;
    }
    return matches;
}

QString ResolveEntryPath(const QString& entry)
{
    if (entry.contains(QLatin1Char('?'))) {
        const QStringList matches = MatchingFileNames(entry);
        if (matches.size() > 1) {
            QStringList shown;
            for (const QString& m : matches)
                shown << displayPath(m);
            throw std::runtime_error(QStringLiteral("名称“%1”对应多个文件（%2），无法确定要处理的是哪一个")
                                         .arg(entry, shown.join(QStringLiteral("、")))
                                         .toStdString());
        }
    }
    return ResolveDocumentPath(entry);
}

} // namespace Module1
