#pragma once

#include <string>

#include "kit/foundation/Value.h"

// The records a circle's writes change, each written once at a time whichever screen sends it
// (PendingWrites); the controls that would write one are gated on the same name.
namespace CircleWrites {

inline std::string joinOf(const kit::Value& socId) {
    return "circleJoin/" + socId.text();
}
inline std::string creation() {
    return "circleCreation";
}
inline std::string logoOf(const kit::Value& socId) {
    return "circleLogo/" + socId.text();
}
inline std::string backgroundOf(const kit::Value& socId) {
    return "circleBackground/" + socId.text();
}
inline std::string descriptionOf(const kit::Value& socId) {
    return "circleDescription/" + socId.text();
}
// A member's removal, an applicant's acceptance or refusal: one person of one circle.
inline std::string personOf(const kit::Value& socId, const kit::Value& userId) {
    return "circlePerson/" + socId.text() + "/" + userId.text();
}
inline std::string runPictureInto(const kit::Value& socId) {
    return "circleRunPicture/" + socId.text();
}
// Told to every home of the circle once the server took a join of it (RecordNews).
inline constexpr const char* joinNews = "CircleJoinTaken";
// Told with the picture's JPEG or the description's text, once the server took it (RecordNews).
inline constexpr const char* logoNews = "CircleLogoTaken";
inline constexpr const char* backgroundNews = "CircleBackgroundTaken";
inline constexpr const char* descriptionNews = "CircleDescriptionTaken";

}  // namespace CircleWrites
