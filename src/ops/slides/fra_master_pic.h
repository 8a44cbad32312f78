#pragma once
// The picture panel: puts a picture on the slide master and a picture behind every slide of
// each listed presentation.

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ops {

class LineControl;
class PanelHost;

class FraMasterPic : public QGroupBox {
    Q_OBJECT
public:
    explicit FraMasterPic(PanelHost& host, QWidget* parent = nullptr);

    // The background section.
    QCheckBox* ChkBackground;
    QLineEdit* txtBgPath;
    QPushButton* CmdBgPath;
    QCheckBox* ChkSkipMasterPic;
    LineControl* Line1;
    // The master picture section; the positions and the width are points.
    QCheckBox* ChkMasterPic;
    QLineEdit* txtMasterPicPath;
    QPushButton* CmdMasterPicPath;
    QLabel* Label14;
    QLineEdit* txtLeft;
    QLabel* Label15;
    QLineEdit* txtTop;
    QCheckBox* ChkPicManual;
    QLineEdit* txtPicWidth;
    QCheckBox* ChkClearMaster;
    QPushButton* CmdMasterPic;

    void CmdMasterPic_Click();
    void ChkBackground_Click();
    void ChkMasterPic_Click();
    void ChkPicManual_Click();
    // Return the key's character code, or 0 when the key is discarded: digits and
    // Backspace pass.
    int txtLeft_KeyPress(int KeyAscii);
    int txtTop_KeyPress(int KeyAscii);
    int txtPicWidth_KeyPress(int KeyAscii);
    void CmdMasterPicPath_Click();
    void CmdBgPath_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateRunButton();
    // Shows the shared file dialog for one of the two pictures; the chosen path, or
    // nothing when the dialog was cancelled.
    void choosePicture(const QString& title, const QString& filter, QLineEdit* target);

    PanelHost& host_;
};

} // namespace ops
