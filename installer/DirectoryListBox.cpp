#include "DirectoryListBox.h"

#include "ConnectHandler.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr int PathRole = Qt::UserRole;
}

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent)
{
    directory = QDir::currentPath();
    fill();
    ConnectHandler(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        SetDirectory(item->data(PathRole).toString());
        emit DblClick();
    });
}

void TDirectoryListBox::SetDirectory(const QString& folder)
{
    const QString cleaned = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (cleaned == directory)
        return;
    directory = cleaned;
    fill();
    emit Change();
}

void TDirectoryListBox::fill()
{
    clear();
    QStringList chain;
    for (QString path = directory;; path = QFileInfo(path).absolutePath()) {
        chain.prepend(path);
        if (QDir(path).isRoot() || path == QFileInfo(path).absolutePath())
            break;
    }
    int depth = 0;
    for (const QString& path : std::as_const(chain)) {
        const QString name = QDir(path).isRoot() ? path : QFileInfo(path).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(PathRole, path);
        if (path == directory)
            setCurrentItem(item);
        ++depth;
    }
    const QStringList subFolders = QDir(directory).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& sub : subFolders) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub, this);
        item->setData(PathRole, QDir(directory).filePath(sub));
    }
}
