#pragma once
// The pair list as the panel shows it: a two-column report list, the find text in column 0
// and the replacement in column 1, one row per pair.

#include <QList>

#include "ops/text/replace_pairs.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace ops::text {

// The rows of such a list, as the run reads and shortens them.
class ListViewPairList : public ReplacePairList {
public:
    explicit ListViewPairList(QTreeWidget* listView) : listView_(listView) {}
    int count() const override;
    ReplacePair at(int index) const override;
    void setFind(int index, const QString& find) override;

private:
    QTreeWidget* listView_;
};

// Sets up `listView` as the pair list: report view, two columns with their headers.
void setUpPairListView(QTreeWidget* listView);
// Appends one row at the end of the list.
QTreeWidgetItem* appendPair(QTreeWidget* listView, const ReplacePair& pair);
// Replaces the texts of one row.
void setPair(QTreeWidgetItem* row, const ReplacePair& pair);
ReplacePair pairOf(const QTreeWidgetItem* row);
// Every row, in order.
QList<ReplacePair> pairsOf(const QTreeWidget* listView);

} // namespace ops::text
