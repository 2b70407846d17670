#pragma once
// Error numbers the servers answer with in place of a refused request's own answer
// (RetCode of ErrorCode_Ack and its login-, area- and channel-server kin).
//
// Shared by the client and the stand-in game server, so it depends on nothing. Only the
// numbers that code names stand here; every number with a text is in the error-text
// tables (kqErrorCodeText). The stand-in server answers with these numbers only, so each has
// a text there.
enum EErrorCode : int {
    EErrorCode_UnknownError = 4000,
    EErrorCode_InvalidRequest = 1003,
    // A request the rules turn down that no other number names (a friend asked to be a friend).
    EErrorCode_OperationFailed = 1001,
    // What a request would spend is more than the player holds.
    EErrorCode_GoldNotEnough = 1004,
    EErrorCode_DiamondNotEnough = 1005,
    EErrorCode_ResourceNotEnough = 1006,
    EErrorCode_SkillPointNotEnough = 1013,
    // A building or hero may not rise above the player's level.
    EErrorCode_LevelLimit = 1017,
    EErrorCode_MaterialNotEnough = 1018,
    // A role name shorter than one or longer than twelve characters.
    EErrorCode_NameLength = 1021,
    // The player is not (or no longer) logged in: any server saying so ends the game state.
    EErrorCode_NoLogin = 1031,
    // The game server refused the login ticket.
    EErrorCode_WrongTicket = 1033,
    // The login server refused the distribution channel's token.
    EErrorCode_LS_TokenError = 1034,
    // Refusals of the login road: a wrong account or password, and the registration checks.
    EErrorCode_LS_WrongAccount = 1040,
    EErrorCode_LS_NameTaken = 1041,
    EErrorCode_LS_PasswordsDiffer = 1042,
    EErrorCode_LS_BadName = 1043,
    // Enter-game: the server is closed for maintenance.
    EErrorCode_AS_ServerClosed = 1044,
    EErrorCode_LS_BadPassword = 1045,
    // An award asked for before it is due.
    EErrorCode_AwardNotDue = 1046,
    // A gift code the player has used already.
    EErrorCode_GiftCodeUsed = 1047,
    // A role name holding a word of the sensitive-word list.
    EErrorCode_NameHoldsBannedWord = 1035,
    // A head icon the role does not offer (neither a lord icon nor a hero of 3 stars or more).
    EErrorCode_HeadIconNotOffered = 1036,
    // A battle result the server's own run of the battle does not confirm (another outcome,
    // or a treasure energy outside 0 to 100).
    EErrorCode_BattleResultRefused = 1060,
    // A battle result whose ticket, seed or level is not the battle's the server started.
    EErrorCode_BattleTicketWrong = 1061,
};

// Every member above, for the check that each has its text.
inline constexpr EErrorCode kEErrorCodes[] = {
    EErrorCode_UnknownError,     EErrorCode_InvalidRequest,  EErrorCode_OperationFailed, EErrorCode_DiamondNotEnough,  EErrorCode_NoLogin,
    EErrorCode_WrongTicket,      EErrorCode_LS_TokenError,   EErrorCode_NameLength,
    EErrorCode_LS_WrongAccount,  EErrorCode_LS_NameTaken,    EErrorCode_LS_PasswordsDiffer,
    EErrorCode_LS_BadName,       EErrorCode_AS_ServerClosed, EErrorCode_LS_BadPassword,
    EErrorCode_AwardNotDue,     EErrorCode_GiftCodeUsed,     EErrorCode_NameHoldsBannedWord, EErrorCode_HeadIconNotOffered,
    EErrorCode_BattleResultRefused, EErrorCode_BattleTicketWrong,
};
