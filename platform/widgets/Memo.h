#pragma once

#include <QPlainTextEdit>

// A memo: plain text that keeps to Latin-1, the character set of the files it shows, so what
// it shows is what a save writes. A character outside it is refused as it is typed, composed,
// pasted or dropped, with the beep of every refused key.
class TMemo final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    // Shows the text; a line too long for any word break to matter wraps anywhere, so that a
    // line of any length is laid out in time that grows with its length.
    void setText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
