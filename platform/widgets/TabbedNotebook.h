#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

class QStackedWidget;

// A notebook of pages with a tab each, as the classic platform's tabbed notebook: tabs that
// do not fit beside one another go into further rows, so every caption shows whole, and the
// row that holds the current tab lies next to the page.
class TTabbedNotebook final : public QWidget {
    Q_OBJECT
public:
    explicit TTabbedNotebook(QWidget* parent = nullptr);

    int addTab(QWidget* page, const QString& caption);
    int count() const { return int(captions.size()); }
    QString tabText(int index) const;
    int indexOf(const QWidget* page) const;

    int currentIndex() const { return current; }
    QWidget* currentWidget() const;
    void setCurrentIndex(int index);
    void setCurrentWidget(QWidget* page);

    // Where tab index is drawn, in the notebook's coordinates; empty for no such tab.
    QRect tabRect(int index) const;
    // The space a tab gives its caption.
    QRect tabTextRect(int index) const;
    int rowCount() const { return int(rows.size()); }

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int naturalWidth(int index) const;
    int rowHeight() const;
    void layoutTabs();
    void step(int delta);

    QStackedWidget* pages;
    QStringList captions;
    QList<QList<int>> rows; // tab indexes, row by row in caption order
    QList<QRect> places;    // per tab
    int current = -1;
    int tabAreaHeight = 0;
};
