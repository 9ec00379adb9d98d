#pragma once

// The rows of the circle creation form and of a circle's home, in table order: the screens and
// the data source that fills their cells count them alike.
enum GuildCreationRow { headingRow, nameRow, creationBrieflyRow, typeRow };
enum GuildHomeRow { titleRow, brieflyRow, membersRow, spaceRow, chatRoomRow, requestsRow, buttonRow };
