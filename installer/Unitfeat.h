#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

// Shows the features text before the target folder is chosen.
class Tfeaturesform final : public QDialog {
    Q_OBJECT
public:
    // A missing features text is shown in the error box; the window keeps its design text.
    explicit Tfeaturesform(QWidget* parent = nullptr);

    QTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

public slots:
    void FormCreate();
    void BitBtn1Click();

private:
    void showCentred(const QString& text);
};

extern Tfeaturesform* featuresform;
