#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The common find dialog: a text, whole-word and match-case choices and a direction. It runs
// beside its owner without blocking it and announces every "Find Next".
enum FindOption : int {
    frDown = 1 << 0,
    frMatchCase = 1 << 1,
    frWholeWord = 1 << 2,
};
using FindOptions = int;

class TFindDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TFindDialog(QWidget* owner = nullptr);

    QString FindText() const;
    FindOptions Options() const;
    void SetOptions(FindOptions options);

    // Shows the dialog without blocking; a dialog already open comes to the front.
    void Execute();

    QLineEdit* FindEdit = nullptr;
    QCheckBox* WholeWordBox = nullptr;
    QCheckBox* MatchCaseBox = nullptr;
    QRadioButton* UpButton = nullptr;
    QRadioButton* DownButton = nullptr;
    QPushButton* FindNextButton = nullptr;
    QPushButton* CancelButton = nullptr;

signals:
    void Find();
};
