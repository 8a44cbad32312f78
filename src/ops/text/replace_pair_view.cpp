#include "ops/text/replace_pair_view.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace ops::text {

int ListViewPairList::count() const { return listView_->topLevelItemCount(); }

ReplacePair ListViewPairList::at(int index) const { return pairOf(listView_->topLevelItem(index)); }

void ListViewPairList::setFind(int index, const QString& find) { listView_->topLevelItem(index)->setText(0, find); }

void setUpPairListView(QTreeWidget* listView)
{
    listView->setColumnCount(2);
    listView->setHeaderLabels({QStringLiteral("被替换字符串"), QStringLiteral("替换字符串")});
    listView->setRootIsDecorated(false);
    listView->setItemsExpandable(false);
    listView->setUniformRowHeights(true);
    listView->setSelectionMode(QAbstractItemView::SingleSelection);
    listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView->header()->setStretchLastSection(true);
    listView->header()->setSectionsMovable(false);
}

QTreeWidgetItem* appendPair(QTreeWidget* listView, const ReplacePair& pair)
{
    auto* row = new QTreeWidgetItem(listView);
    setPair(row, pair);
    return row;
}

void setPair(QTreeWidgetItem* row, const ReplacePair& pair)
{
    row->setText(0, pair.find);
    row->setText(1, pair.replacement);
}

ReplacePair pairOf(const QTreeWidgetItem* row) { return {row->text(0), row->text(1)}; }

QList<ReplacePair> pairsOf(const QTreeWidget* listView)
{
    QList<ReplacePair> pairs;
    for (int i = 0; i < listView->topLevelItemCount(); ++i)
        pairs.append(pairOf(listView->topLevelItem(i)));
    return pairs;
}

} // namespace ops::text
