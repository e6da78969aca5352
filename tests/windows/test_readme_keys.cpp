// The README lists every key of a show exactly as the program binds it.

#include "show/transport.h"

#include <QFile>
#include <QTest>

class TestReadmeKeys : public QObject {
    Q_OBJECT
private slots:
    void everyKeyIsDocumented()
    {
        QFile readme(TVDEMO_SOURCE_DIR "/README.md");
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        for (const transport::Key& key : transport::keys()) {
            const QString row = QStringLiteral("| %1 | %2 |").arg(key.name, key.description);
            QVERIFY2(text.contains(row), qPrintable(row));
        }
    }
};

QTEST_GUILESS_MAIN(TestReadmeKeys)
#include "test_readme_keys.moc"
