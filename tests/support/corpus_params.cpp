#include "support/corpus_params.h"

#include <QFileInfo>
#include <cctype>

#include "support/corpus.h"

namespace testsupport {

std::vector<std::string> paramPaths(const QStringList& files)
{
    std::vector<std::string> result;
    for (const QString& f : files)
        result.push_back(f.toStdString());
    return result;
}

std::vector<std::string> goodPresentationParams() { return paramPaths(goodPresentations()); }

std::string corpusTestName(const testing::TestParamInfo<std::string>& info)
{
    std::string name = QFileInfo(QString::fromStdString(info.param)).fileName().toStdString();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

} // namespace testsupport
