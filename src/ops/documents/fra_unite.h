#pragma once
// The merge and insert panel: merges all listed presentations into a new one (upper half),
// or inserts one chosen presentation into each listed one (lower half). Two option buttons
// choose the half that can be used.

#include <QGroupBox>
#include <functional>

#include "ops/line_control.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ops {

class PanelHost;

class FraUnite : public QGroupBox {
    Q_OBJECT
public:
    explicit FraUnite(PanelHost& host, QWidget* parent = nullptr);

    // Whether the insert half offers to keep the source formatting; decided at start-up
    // from the version of the presentation application. Hidden, the box still decides.
    void setKeepFormattingVisible(bool visible);
    bool keepFormattingVisible() const { return keepFormattingVisible_; }

    // Merge half.
    QRadioButton* OptUnite;
    QLabel* Label2;
    QLineEdit* txtUniteFile;  // the output name, used as typed
    QPushButton* Command1;    // the output chooser
    QPushButton* CmdUnite;
    // Divides the merge half (above) from the insert half (below).
    LineControl* Line2;

    // Insert half.
    QRadioButton* OptInsertPst;
    QCheckBox* chkSourceFormat;
    QLabel* Label3;
    QLineEdit* txtInsDoc;     // the insert document; changed only by the chooser
    QPushButton* Command4;    // the insert-document chooser
    QPushButton* CmdInsertPst;
    QGroupBox* fraInsertPosition;
    QRadioButton* OptInsHead;
    QRadioButton* OptInsTailer;
    QRadioButton* OptInsAsc;
    QLineEdit* txtInsAsc;     // digits only
    QRadioButton* OptInsDesc;
    QLineEdit* txtInsDesc;

    // Both option buttons derive every state from the current selection.
    void OptUnite_Click();
    void OptInsertPst_Click();
    void Command1_Click();
    void CmdUnite_Click();
    void Command4_Click();
    void CmdInsertPst_Click();

protected:
    // The key and focus handlers of the three boxes: txtInsDoc_KeyPress, txtInsAsc_KeyPress,
    // txtInsAsc_GotFocus, txtInsDesc_GotFocus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyMode();
    // Runs `run` (the click of `button`) with the focus kept off the position boxes.
    void runFrom(QPushButton* button, const std::function<void()>& run);

    PanelHost& host_;
    bool keepFormattingVisible_ = false;
};

} // namespace ops
