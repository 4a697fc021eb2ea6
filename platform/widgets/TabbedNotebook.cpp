#include "TabbedNotebook.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>

namespace {
constexpr int Margin = 2;
constexpr int HorizontalPadding = 10;
constexpr int VerticalPadding = 4;
} // namespace

TTabbedNotebook::TTabbedNotebook(QWidget* parent) : QWidget(parent), pages(new QStackedWidget(this))
{
    setFocusPolicy(Qt::TabFocus);
    layoutTabs();
}

int TTabbedNotebook::addTab(QWidget* page, const QString& caption)
{
    captions.append(caption);
    pages->addWidget(page);
    if (current < 0)
        current = 0;
    pages->setCurrentIndex(current);
    layoutTabs();
    update();
    return count() - 1;
}

QString TTabbedNotebook::tabText(int index) const
{
    return index >= 0 && index < count() ? captions.at(index) : QString();
}

int TTabbedNotebook::indexOf(const QWidget* page) const
{
    return pages->indexOf(const_cast<QWidget*>(page));
}

QWidget* TTabbedNotebook::currentWidget() const
{
    return pages->currentWidget();
}

void TTabbedNotebook::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == current)
        return;
    current = index;
    pages->setCurrentIndex(index);
    layoutTabs();
    update();
    emit currentChanged(index);
}

void TTabbedNotebook::setCurrentWidget(QWidget* page)
{
    setCurrentIndex(indexOf(page));
}

QRect TTabbedNotebook::tabRect(int index) const
{
    return index >= 0 && index < places.size() ? places.at(index) : QRect();
}

QRect TTabbedNotebook::tabTextRect(int index) const
{
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedNorth;
    option.text = tabText(index);
    option.rect = tabRect(index);
    return style()->subElementRect(QStyle::SE_TabBarTabText, &option, this);
}

int TTabbedNotebook::naturalWidth(int index) const
{
    return fontMetrics().horizontalAdvance(QString(captions.at(index)).remove(QLatin1Char('&'))) +
           2 * HorizontalPadding;
}

int TTabbedNotebook::rowHeight() const
{
    return fontMetrics().height() + 2 * VerticalPadding;
}

void TTabbedNotebook::layoutTabs()
{
    const int available = std::max(width() - 2 * Margin, 1);
    rows.clear();
    QList<int> row;
    int used = 0;
    for (int index = 0; index < count(); ++index) {
        const int wanted = naturalWidth(index);
        if (!row.isEmpty() && used + wanted > available) {
            rows.append(row);
            row.clear();
            used = 0;
        }
        row.append(index);
        used += wanted;
    }
    if (!row.isEmpty())
        rows.append(row);

    // Rows of tabs span the whole width, as the classic notebook draws them; a single row
    // keeps its tabs at their own widths.
    places = QList<QRect>(count());
    int selectedRow = 0;
    for (int r = 0; r < rows.size(); ++r)
        if (rows.at(r).contains(current))
            selectedRow = r;
    const int rowCount = int(rows.size());
    for (int r = 0; r < rowCount; ++r) {
        // The current tab's row lies at the bottom, next to the page; the others keep their
        // order above it.
        const int line = (r - selectedRow - 1 + rowCount) % rowCount;
        const int top = Margin + line * rowHeight();
        const QList<int>& tabs = rows.at(r);
        int natural = 0;
        for (const int index : tabs)
            natural += naturalWidth(index);
        const int extra = rowCount > 1 ? available - natural : 0;
        int left = Margin;
        for (int k = 0; k < tabs.size(); ++k) {
            const int share = extra / int(tabs.size()) + (k < extra % int(tabs.size()) ? 1 : 0);
            const int tabWidth = naturalWidth(tabs.at(k)) + share;
            places[tabs.at(k)] = QRect(left, top, tabWidth, rowHeight());
            left += tabWidth;
        }
    }
    tabAreaHeight = Margin + rowCount * rowHeight();
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    pages->setGeometry(
        QRect(0, tabAreaHeight, width(), height() - tabAreaHeight).adjusted(frame, frame, -frame, -frame));
}

void TTabbedNotebook::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.shape = QTabBar::RoundedNorth;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    frame.rect = QRect(0, tabAreaHeight, width(), height() - tabAreaHeight);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);

    const auto drawTab = [&](int index) {
        QStyleOptionTab option;
        option.initFrom(this);
        option.shape = QTabBar::RoundedNorth;
        option.text = captions.at(index);
        option.rect = places.at(index);
        for (const QList<int>& row : std::as_const(rows)) {
            const qsizetype at = row.indexOf(index);
            if (at < 0)
                continue;
            option.position = row.size() == 1        ? QStyleOptionTab::OnlyOneTab
                              : at == 0              ? QStyleOptionTab::Beginning
                              : at == row.size() - 1 ? QStyleOptionTab::End
                                                     : QStyleOptionTab::Middle;
        }
        option.state &= ~QStyle::State_HasFocus;
        if (index == current) {
            option.state |= QStyle::State_Selected;
            if (hasFocus())
                option.state |= QStyle::State_HasFocus;
        }
        style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
    };
    for (int index = 0; index < count(); ++index)
        if (index != current)
            drawTab(index);
    if (current >= 0)
        drawTab(current);
}

void TTabbedNotebook::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutTabs();
}

void TTabbedNotebook::mousePressEvent(QMouseEvent* event)
{
    for (int index = 0; index < places.size(); ++index) {
        if (places.at(index).contains(event->position().toPoint())) {
            setCurrentIndex(index);
            setFocus(Qt::MouseFocusReason);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void TTabbedNotebook::step(int delta)
{
    if (count() > 0)
        setCurrentIndex((current + delta + count()) % count());
}

void TTabbedNotebook::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    if ((control && event->key() == Qt::Key_Tab) || (control && event->key() == Qt::Key_PageDown) ||
        (hasFocus() && event->key() == Qt::Key_Right)) {
        step(1);
        return;
    }
    if ((control && event->key() == Qt::Key_Backtab) || (control && event->key() == Qt::Key_PageUp) ||
        (hasFocus() && event->key() == Qt::Key_Left)) {
        step(-1);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TTabbedNotebook::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        layoutTabs();
        update();
    }
}
