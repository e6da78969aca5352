// Start-up ends by probing the eight demo scripts.

#include "forms/controls/face_button.h"
#include "forms/controls/form_label.h"
#include "shell/app_files.h"
#include "shell/module_probe.h"
#include "shell/tv_demo.h"

namespace {

// Two lines, joined by carriage return and line feed.
const QString incompleteHint =
    QStringLiteral(" Die Demo ist nicht komplett, laden Sie die fehlende") +
    QStringLiteral("\r\n") + QStringLiteral("  Demo  von der Homepage !");

} // namespace

void tv_demo::demofiles()
{
    const module_probe::Availability found =
        module_probe::probe(app_files::withTrailingSeparator(applicationDirectory_));
    for (int n = 1; n <= module_probe::moduleCount; ++n)
        if (found.present[n])
            Command1(n)->setEnabled(true);
    if (found.anyPresent)
        Command1(0)->setEnabled(true);
    if (found.anyMissing) {
        Label11()->setVisible(true);
        Label11()->setCaption(incompleteHint);
    }
}
