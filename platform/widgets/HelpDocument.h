#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// One help topic: an HTML body under a title, reached by its context number and keywords.
struct HelpTopic {
    int context = 0;
    QString title;
    QStringList keywords;
    QString html;
};

// The largest help file, and the largest image a topic shows, that the help layer reads.
constexpr qint64 HelpImageLimit = 32 * 1024 * 1024;

// The help file: an XML container of HTML topics keyed by context number, with one
// contents topic. Links between topics are written href="topic:31" (or "topic:contents").
//
//   <kestrohelp title="...">
//     <contents title="..."><![CDATA[ html ]]></contents>
//     <topic context="31" title="...">
//       <keyword>terminal mode</keyword>
//       <body><![CDATA[ html ]]></body>
//     </topic>
//   </kestrohelp>
class HelpDocument final {
public:
    // Reads the file; on failure returns false and leaves a message in error.
    bool load(const QString& path, QString& error);
    bool parse(const QByteArray& data, QString& error);

    const QString& title() const { return docTitle; }
    const HelpTopic& contents() const { return contentsTopic; }
    // Topics in file order.
    const QList<HelpTopic>& topics() const { return topicList; }
    const HelpTopic* topic(int context) const;

    // Every keyword once, sorted without regard to case, with the contexts of its topics.
    QStringList keywords() const;
    QList<int> topicsWithKeyword(const QString& keyword) const;
    // Keywords that begin with the text, without regard to case.
    QStringList keywordsStartingWith(const QString& text) const;

    // The context a "topic:" link names: a number, 0 for the contents, -1 when not a topic link.
    static int linkTarget(const QString& href);

private:
    QString docTitle;
    HelpTopic contentsTopic;
    QList<HelpTopic> topicList;
    QMap<int, int> indexByContext;
    QMap<QString, QList<int>> keywordIndex; // key: keyword folded to lower case
    QMap<QString, QString> keywordSpelling;
};
