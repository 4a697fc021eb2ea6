#include "KestroApplication.h"

#include "Errors.h"
#include "MessageBox.h"
#include "PixelFont.h"
#include "WindowOrder.h"

#include <QDir>
#include <QFont>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QSettings>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace {

// The question mark of the classic Help buttons, drawn rather than taken from an icon theme,
// which may have none.
QIcon HelpGlyph()
{
    QIcon icon;
    for (const int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(PixelFont(QStringLiteral("Liberation Serif"), size, true));
        painter.setPen(Qt::black);
        painter.drawText(pixmap.rect().translated(1, 1), Qt::AlignCenter, QStringLiteral("?"));
        painter.setPen(QColor(0, 128, 128));
        painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("?"));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Fusion, with menus as the classic platform draws them: a ticked item shows a bare tick
// and an unticked one nothing at all, no check box.
class KestroStyle final : public QProxyStyle {
public:
    KestroStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuItem || !item || item->checkType != QStyleOptionMenuItem::NonExclusive) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionMenuItem plain(*item);
        plain.checkType = QStyleOptionMenuItem::NotCheckable;
        plain.checked = false;
        QProxyStyle::drawControl(element, &plain, painter, widget);
        if (item->checked && item->icon.isNull())
            drawTick(item, painter);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (icon == SP_DialogHelpButton)
            return HelpGlyph();
        return QProxyStyle::standardIcon(icon, option, widget);
    }

private:
    static void drawTick(const QStyleOptionMenuItem* item, QPainter* painter)
    {
        const bool highlighted = item->state & State_Selected && item->state & State_Enabled;
        const QColor ink =
            item->palette.color(item->state & State_Enabled ? QPalette::Active : QPalette::Disabled,
                                highlighted ? QPalette::HighlightedText : QPalette::Text);
        const QRect box(item->rect.left() + 7, item->rect.center().y() - 6, 13, 13);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(ink, 2));
        const QPointF tick[] = {QPointF(box.left() + 2, box.center().y()),
                                QPointF(box.left() + 5, box.bottom() - 2),
                                QPointF(box.right() - 1, box.top() + 2)};
        painter->drawPolyline(tick, 3);
        painter->restore();
    }
};

// Qt's file and colour dialogs keep their own state (last folders, custom colours) in the
// user's settings; the settings folder holds "kestro.ini" alone, so that state lives in the
// program's state folder instead: $XDG_STATE_HOME, or ~/.local/state when it is unset.
void KeepDialogStateOutOfConfigFolder()
{
    QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(stateHome))
        stateHome = QDir::homePath() + QStringLiteral("/.local/state");
    // On this platform the dialogs' native format is the ini format, with a path of its own.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, stateHome + QStringLiteral("/kestro"));
}

} // namespace

KestroApplication::KestroApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    InstallApplicationLook();
    KeepDialogStateOutOfConfigFolder();
    InstallWidgetMessagePresenter();
}

void InstallApplicationLook()
{
    // The windows' fixed sizes were made for a style and a font whose metrics do not depend
    // on the desktop the program happens to run on.
    QApplication::setStyle(new KestroStyle);
    QApplication::setPalette(QApplication::style()->standardPalette());
    // The system font's stand-in is the shipped Liberation Sans, as for Arial.
    QApplication::setFont(PixelFont(QStringLiteral("Liberation Sans"), 12));
    // "Small Fonts" is a narrow face for tiny captions; fontconfig knows no stand-in for it.
    QFont::insertSubstitution(QStringLiteral("Small Fonts"), QStringLiteral("Liberation Sans Narrow"));
}

bool KestroApplication::notify(QObject* receiver, QEvent* event)
{
    // One reference captured, so the step fits inside the std::function: no allocation per event.
    struct Delivery {
        KestroApplication* application;
        QObject* receiver;
        QEvent* event;
        bool handled = false;
    } delivery{this, receiver, event};
    RunStep([&delivery] {
        delivery.handled = delivery.application->QApplication::notify(delivery.receiver, delivery.event);
    });
    return delivery.handled;
}

void ShowException(const std::exception& error)
{
    MessageDlg(QString::fromStdString(error.what()), MsgKind::Error, mbOK);
}

bool RunStep(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        MessageDlg(QStringLiteral("Unknown error"), MsgKind::Error, mbOK);
    }
    return false;
}

void InstallWidgetMessagePresenter()
{
    SetMessagePresenter([](const MessageRecord& record) {
        QMessageBox box;
        QString caption = record.caption;
        if (caption.isEmpty()) {
            switch (record.kind) {
            case MsgKind::Information:
                caption = QStringLiteral("Information");
                break;
            case MsgKind::Warning:
                caption = QStringLiteral("Warning");
                break;
            case MsgKind::Error:
                caption = QStringLiteral("Error");
                break;
            case MsgKind::Confirmation:
                caption = QStringLiteral("Confirm");
                break;
            case MsgKind::Plain:
                caption = QCoreApplication::applicationName();
                break;
            }
        }
        box.setWindowTitle(caption);
        box.setText(QString(record.text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        switch (record.kind) {
        case MsgKind::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgKind::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgKind::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgKind::Confirmation:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgKind::Plain:
            box.setIcon(QMessageBox::NoIcon);
            break;
        }
        QMessageBox::StandardButtons buttons;
        if (record.buttons & mbYes)
            buttons |= QMessageBox::Yes;
        if (record.buttons & mbNo)
            buttons |= QMessageBox::No;
        if (record.buttons & mbOK)
            buttons |= QMessageBox::Ok;
        if (record.buttons & mbCancel)
            buttons |= QMessageBox::Cancel;
        if (!buttons)
            buttons = QMessageBox::Ok;
        box.setStandardButtons(buttons);
        switch (ExecModal(&box)) {
        case QMessageBox::Yes:
            return mrYes;
        case QMessageBox::No:
            return mrNo;
        case QMessageBox::Cancel:
            return mrCancel;
        case QMessageBox::Ok:
            return mrOk;
        default:
            return (record.buttons & mbCancel) ? mrCancel : (record.buttons & mbNo) ? mrNo : mrOk;
        }
    });
}
