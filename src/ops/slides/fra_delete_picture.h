#pragma once
// The picture panel: deletes the pictures of a given height and width in centimetres from
// every listed presentation, optionally also from its masters and layouts, and can report
// the counts per document into a text file.

#include <QGroupBox>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ops {

class PanelHost;

class FraDeletePicture : public QGroupBox {
    Q_OBJECT
public:
    explicit FraDeletePicture(PanelHost& host, QWidget* parent = nullptr);

    // 0 "删除指定尺寸的图片：", 1 "高度（厘米）：", 2 "宽度（厘米）：".
    QList<QLabel*> lblDeletePicture;
    // 0 the height, 1 the width, in cm.
    QList<QLineEdit*> txtDeletePicture;
    QPushButton* CmdDeltePicture;
    QCheckBox* chkDeletePicMasterPage;
    QCheckBox* ChkDelPicResult;
    QLineEdit* txtDelPicResultFile;
    QPushButton* CmdDelPicResultFile;

    void CmdDeltePicture_Click();
    void CmdDelPicResultFile_Click();
    void txtDeletePicture_Change(int Index);
    // False when the typed character is discarded.
    bool txtDeletePicture_KeyPress(int Index, const QString& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Deletes an existing report file before the run; false when the path cannot take one.
    bool prepareReportFile() const;

    PanelHost& host_;
};

} // namespace ops
