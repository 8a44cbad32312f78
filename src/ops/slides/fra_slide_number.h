#pragma once
// The header and footer panel: slide numbers, footer and date texts on the slides, header and
// footer texts on the notes pages of every listed presentation.

#include <QGroupBox>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ops {

class PanelHost;

class FraSlideNumber : public QGroupBox {
    Q_OBJECT
public:
    explicit FraSlideNumber(PanelHost& host, QWidget* parent = nullptr);

    QGroupBox* fraHeaderFooter;
    QCheckBox* ChkSliderNumber;
    QRadioButton* OptSlideNumberY;
    QRadioButton* OptSlideNumberN;
    QCheckBox* ChkFooter;
    QLineEdit* txtFooter;
    QCheckBox* ChkDateTime;
    QLineEdit* txtHeaderDateTime;
    QGroupBox* fraNote;
    QCheckBox* ChkNoteHeader;
    QLineEdit* txtNoteHeader;
    QCheckBox* ChkNoteFooter;
    QLineEdit* txtNoteFooter;
    QPushButton* CmdSlideNumber;

    void CmdSlideNumber_Click();
    void ChkSliderNumber_Click();
    void ChkFooter_Click();
    void ChkDateTime_Click();
    void ChkNoteHeader_Click();
    void ChkNoteFooter_Click();

private:
    void updateRunButton();

    PanelHost& host_;
};

} // namespace ops
