#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;
class TDirectoryListBox;

// The target-folder dialog: proposes a folder, takes the one typed or chosen.
class Tdirform final : public QDialog {
    Q_OBJECT
public:
    explicit Tdirform(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    TDirectoryListBox* DirectoryListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

public slots:
    void FormCreate();
    void DirectoryListBox1DblClick();
    void DirectoryListBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void reject() override;
};

extern Tdirform* dirform;
