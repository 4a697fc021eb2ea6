#include "FileDialog.h"

#include "WindowOrder.h"

#include <QDir>
#include <QFileDialog>

namespace {
FileDialogAnswerer& answerer()
{
    static FileDialogAnswerer current;
    return current;
}
} // namespace

void SetFileDialogAnswerer(FileDialogAnswerer newAnswerer)
{
    answerer() = std::move(newAnswerer);
}

QString RunFileDialog(QFileDialog* dialog)
{
    dialog->setDirectory(QDir::currentPath());
    if (answerer())
        return answerer()(dialog);
    if (ExecModal(dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}
