#include "ExplorerControls.h"

#include "AppPaths.h"
#include "ConnectHandler.h"
#include "FormActivation.h"
#include "Help.h"
#include "KestroApplication.h"
#include "UpperCaseEdit.h"
#include "WindowOrder.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

QString ProgramDatabaseFolder()
{
    return ProgramFolder() + QLatin1Char('/');
}

TReferenceWindow::TReferenceWindow(int helpContext, bool stayOnTop, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint |
                          (stayOnTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()))
{
    setModal(false);
    SetHelpContext(this, helpContext);
    new FormActivation(this, [this] { FormActivate(); });
}

TReferenceWindow::~TReferenceWindow() = default;

void TReferenceWindow::ShowWindow()
{
    if (!isVisible() && windowHandle() == nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    ShowInFront(this);
}

QPushButton* TReferenceWindow::MakeCloseButton(const QRect& geometry)
{
    auto* button =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Close"), this);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &QWidget::close);
    return button;
}

QPushButton* TReferenceWindow::MakeHelpButton(const QRect& geometry)
{
    auto* button =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("&Help"), this);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    ConnectHandler(button, &QPushButton::clicked, this,
                   [this, button] { HelpCommand(HELP_CONTEXT, HelpContextOf(button)); });
    return button;
}

QLabel* TReferenceWindow::MakeLabel(const QString& text, const QRect& geometry, bool white)
{
    auto* label = new QLabel(text, this);
    label->setGeometry(geometry);
    if (white) {
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
    return label;
}

QLineEdit* TReferenceWindow::MakeUpperCaseEdit(const QRect& geometry)
{
    auto* edit = new QLineEdit(this);
    edit->setGeometry(geometry);
    MakeUpperCase(edit);
    return edit;
}

void TReferenceWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        RunStep([this] { EscapePressed(); });
        event->accept();
        return;
    }
    // Enter in an edit presses no button: these windows have no default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !qobject_cast<QPushButton*>(focusWidget())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
