// Start-up ends by probing the eight demo scripts.

#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "content/demo_files.h"
#include "content/modules.h"
#include "shell/tv_demo.h"

namespace {

// Two lines, joined by carriage return and line feed.
const QString incompleteHint =
    QStringLiteral(" Die Demo ist nicht komplett, laden Sie die fehlende") +
    QStringLiteral("\r\n") + QStringLiteral("  Demo  von der Homepage !");

} // namespace

void tv_demo::demofiles()
{
    const modules::Availability found =
        modules::probe(demo_files::withTrailingSeparator(applicationDirectory_));
    for (int n = 1; n <= modules::count; ++n)
        if (found.present[n])
            Command1(n)->setEnabled(true);
    if (found.anyPresent)
        Command1(0)->setEnabled(true);
    if (found.anyMissing) {
        Label11()->setVisible(true);
        Label11()->setCaption(incompleteHint);
    }
}
