#pragma once

#include <QListWidget>
#include <QString>

// A folder list: the current folder with its ancestors above it and its sub-folders below.
// Double-clicking a folder makes it the current one.
class TDirectoryListBox final : public QListWidget {
    Q_OBJECT
public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    QString Directory() const { return directory; }
    void SetDirectory(const QString& folder);

signals:
    void Change();
    void DblClick();

private:
    void fill();
    QString directory;
};
