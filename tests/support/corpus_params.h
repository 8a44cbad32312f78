#pragma once
// Corpus files as the parameters of value-parameterised tests: paths as std::string, so that
// failure messages print them readably, and test names made of each file's name.

#include <gtest/gtest.h>

#include <QStringList>
#include <string>
#include <vector>

namespace testsupport {

std::vector<std::string> paramPaths(const QStringList& files);
// The good presentations of the corpus, as parameters.
std::vector<std::string> goodPresentationParams();
// A test name from a parameter that is a path or a file name: the file name with every
// character that is not a letter or digit turned into "_".
std::string corpusTestName(const testing::TestParamInfo<std::string>& info);

} // namespace testsupport
