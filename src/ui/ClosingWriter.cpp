#include "ui/ClosingWriter.h"

#include "kit/ui/NavigationController.h"

void ClosingWriter::close(kit::ViewController& writer) {
    if (auto* navigation = writer.navigationController()) {
        navigation->removeViewController(writer, true);
    }
}
