// A label measures its caption with the width it is drawn with: lines never run past the
// label's edge, each holds every word that fits, and centred lines sit in the middle; a caption
// that needs more lines than the label shows is told apart.

#include "forms/controls/appearance.h"
#include "forms/controls/form_label.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTest>

class TestFormLabel : public QObject {
    Q_OBJECT
private slots:
    void linesAsDrawn_data();
    void linesAsDrawn();
    void overflow_data();
    void overflow();
};

void TestFormLabel::linesAsDrawn_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("face");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("width");

    // Besides umlauts, typographic quotes, a dash, an ellipsis and the euro sign, this caption
    // holds letter pairs such as "AV", "Ty" and "LTA" that kerning narrows, and "fi ffi", which
    // ligatures can draw narrower than their letters.
    const QString german = QStringLiteral(
        "Öffnen Sie das Menü „Datei“, wählen Sie »Neu« und geben Sie die Analysewerte ein – "
        "Tyrol, AVATAR, LTA: 12,50 € pro Fließgewässer™ (WAVE) … fi ffi");
    // This caption holds Greek letters, an "e" followed by a combining acute accent, Arabic
    // letters and a tab.
    const QString mixed =
        QStringLiteral("Kalk-Kohlensäure Ω-Wert \u03b1\u03b2\u03b3 e\u0301t\u00e9 "
                       "\u0645\u0627\u0621 und \tTabulator Wasserhärte");
    const auto arial = static_cast<int>(layout::Face::Arial);
    const auto narrow = static_cast<int>(layout::Face::ArialNarrow);
    QTest::newRow("caption band, 12 pt") << german << arial << 12.0 << false << 467;
    QTest::newRow("caption band, 12 pt bold") << german << arial << 12.0 << true << 467;
    QTest::newRow("narrow face, 20 pt") << german << narrow << 20.0 << false << 300;
    QTest::newRow("small label, 8.25 pt") << german << arial << 8.25 << false << 120;
    QTest::newRow("other scripts and marks are shaped") << mixed << arial << 14.0 << false << 200;
}

void TestFormLabel::linesAsDrawn()
{
    QFETCH(QString, caption);
    QFETCH(int, face);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(int, width);

    FormLabel label;
    label.setFont(fontFor(static_cast<layout::Face>(face), points, bold));
    label.setAlignment(Qt::AlignHCenter);
    // The height of 2000 lets every wrapped line be visible, so visibleLines returns the whole
    // caption.
    label.resize(width, 2000);
    label.setCaption(caption);
    const QFontMetricsF drawn(label.font());

    const QList<label_wrap::Line> lines = label.visibleLines();
    QVERIFY(lines.size() > 1);
    QString joined;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString text = lines[i].text.trimmed();
        const double shaped = drawn.horizontalAdvance(text);
        // A single word wider than the label cannot be split, so only lines that hold a space are
        // held to the width.
        if (text.contains(u' '))
            QVERIFY2(shaped <= width, qPrintable(text));
        QVERIFY2(qAbs(lines[i].x - (width - shaped) / 2) < 0.01, qPrintable(text));
        if (i + 1 < lines.size()) {
            // The first word of the next line, added to this line, must no longer fit; otherwise
            // wrapping broke too early.
            const QString next = lines[i + 1].text.trimmed().section(u' ', 0, 0);
            QVERIFY2(drawn.horizontalAdvance(lines[i].text + u' ' + next) > width,
                     qPrintable(text + u' ' + next));
        }
        joined += (i ? QStringLiteral(" ") : QString()) + text;
    }
    // Simplified text collapses tabs, line breaks and repeated spaces, so this checks only that no
    // word was dropped, repeated or reordered.
    QCOMPARE(joined.simplified(), caption.simplified());
}

void TestFormLabel::overflow_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("overflows");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("one line") << "Wasser" << false;
    QTest::newRow("as many lines as are seen") << "eins\r\nzwei" << false;
    QTest::newRow("one line more") << "eins\r\nzwei\r\ndrei" << true;
    // Two hundred letters with no space form one unbreakable line wider than 200; overflow counts
    // lines, not width, so this does not overflow.
    QTest::newRow("a long word wraps nowhere") << QString(200, u'W') << false;
    QTest::newRow("words beyond the last line") << QString("Wort ").repeated(40) << true;
}

void TestFormLabel::overflow()
{
    QFETCH(QString, caption);
    QFETCH(bool, overflows);
    const QFont font = fontFor(layout::Face::Arial, 12, false);
    // A height of 2.5 line spacings holds two full lines and half of a third.
    const double twoLines = 2.5 * QFontMetricsF(font).lineSpacing();
    const label_wrap::Layout laid =
        label_wrap::layout(caption, font, QSizeF(200, twoLines), Qt::AlignLeft);
    // The count of full lines comes from the box height, so it is 2 for every row, the empty
    // caption included.
    QCOMPARE(laid.fullLines, 2);
    QCOMPARE(laid.overflows, overflows);
    // The line cut off at the bottom is drawn; nothing below it.
    QVERIFY(laid.lines.size() <= 3);
}

QTEST_MAIN(TestFormLabel)
#include "test_form_label.moc"
