#pragma once

#include "ExplorerControls.h"
#include "TextSearch.h"

class QPlainTextEdit;
class TMemo;
class QPushButton;
class TFindDialog;

// The file the code viewer shows, "2code.dat" or "3code.dat"; the menu items set it before
// they show the viewer.
extern QString InfoTextFileName;

// Searches the memo's text from its selection and selects the match.
bool FindInMemo(QPlainTextEdit* memo, const QString& searchText, const TextSearchOptions& options);

// The code viewer: one of the two code lists, read at every activation, edited, searched and
// saved on request.
class Tvariform final : public TReferenceWindow {
    Q_OBJECT
public:
    explicit Tvariform(QWidget* parent = nullptr);
    ~Tvariform() override;

    TMemo* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Close
    QPushButton* BitBtn4 = nullptr; // Help
    QPushButton* BitBtn3 = nullptr; // Search
    TFindDialog* finddialog1 = nullptr;

    void FormActivate() override;

public slots:
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void finddialog1Find();

protected:
    void EscapePressed() override;
};

extern Tvariform* variform;
