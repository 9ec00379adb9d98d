#include "ui/ClosingWriter.h"

#include "kit/ui/NavigationController.h"

void ClosingWriter::close(kit::ViewController& writer) {
    if (auto* navigation = writer.navigationController()) {
        // A sheet, question or picker it opened has nothing left to answer to.
        writer.dismissWhatItOpened();
        navigation->removeViewController(writer, true);
    }
}
