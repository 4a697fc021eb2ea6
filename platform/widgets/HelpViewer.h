#pragma once

#include "HelpDocument.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QUrl;

// The help window: the contents and a keyword search on the left, the topic on the right.
class HelpViewer final : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    void setDocument(const HelpDocument& document);
    const HelpDocument& document() const { return doc; }

    // False when the document has no such topic; the window then stays as it was.
    bool showTopic(int context);
    void showContents();
    void showSearch(const QString& text = QString());

    // The topic on show: its context number, 0 for the contents topic.
    int currentTopic() const { return shownContext; }

    QTextBrowser* browser() const { return topicView; }
    QTabWidget* tabs() const { return sideTabs; }
    QListWidget* contentsList() const { return contentsView; }
    QLineEdit* searchEdit() const { return searchText; }
    QListWidget* keywordList() const { return keywordView; }
    QListWidget* foundTopicsList() const { return foundView; }

private:
    void display(const QString& title, const QString& html, int context);
    void fillContents();
    void filterKeywords(const QString& text);
    void showKeyword(const QString& keyword);
    void followLink(const QUrl& link);

    HelpDocument doc;
    int shownContext = -1;
    QTabWidget* sideTabs;
    QListWidget* contentsView;
    QLineEdit* searchText;
    QListWidget* keywordView;
    QListWidget* foundView;
    QTextBrowser* topicView;
};
