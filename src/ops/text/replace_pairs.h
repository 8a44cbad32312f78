#pragma once
// The find/replace pairs of the text replacement, in the order they are applied. The run
// reads the pairs through ReplacePairList, so the replacement works the same on the panel's
// list (replace_pair_view.h) and on a plain list in tests. No widgets here.

#include <QList>
#include <QString>

namespace ops::text {

struct ReplacePair {
    QString find;        // the row's text; never empty when added through the pair dialog
    QString replacement; // the row's first sub-item, may be empty
    friend bool operator==(const ReplacePair&, const ReplacePair&) = default;
};

// Most rows the list holds: the run counts them with a 16-bit signed number.
inline constexpr int kMaxReplacePairs = 32767;

// The pairs as the run sees them. setFind() writes back into the row itself, so a shortened
// find text shows in the list and is what the next document works with.
class ReplacePairList {
public:
    virtual ~ReplacePairList() = default;
    virtual int count() const = 0;
    virtual ReplacePair at(int index) const = 0;
    virtual void setFind(int index, const QString& find) = 0;
};

// A plain list of pairs.
class VectorPairList : public ReplacePairList {
public:
    VectorPairList() = default;
    explicit VectorPairList(QList<ReplacePair> pairs) : pairs_(std::move(pairs)) {}
    int count() const override { return int(pairs_.size()); }
    ReplacePair at(int index) const override { return pairs_.at(index); }
    void setFind(int index, const QString& find) override { pairs_[index].find = find; }
    const QList<ReplacePair>& pairs() const { return pairs_; }

private:
    QList<ReplacePair> pairs_;
};

} // namespace ops::text
