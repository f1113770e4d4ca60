#include "platform/SettingsFile.h"

#include "platform/BoundedFile.h"
#include "platform/PrivateFiles.h"

namespace corvana {

SettingsFile::Contents SettingsFile::read() const {
    // Opened without waiting and examined on the open file: a FIFO under the name
    // cannot hold the start.
    Contents contents;
    switch (boundedfile::readRegular(path_, kMaxBytes, contents.text, contents.why)) {
        case boundedfile::Read::Missing:
            contents.found = Found::Missing;
            break;
        case boundedfile::Read::Refused:
            contents.found = Found::Unusable;
            break;
        case boundedfile::Read::Done:
            contents.found = Found::Text;
            break;
    }
    return contents;
}

std::string SettingsFile::write(const std::string& text) const {
    std::string why;
    return privatefiles::replaceFile(path_, text, why) ? std::string() : why;
}

}  // namespace corvana
