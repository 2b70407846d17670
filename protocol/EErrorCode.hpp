#pragma once
// Error numbers the servers answer with in place of a refused request's own answer
// (RetCode of ErrorCode_Ack and its login-, area- and channel-server kin).
//
// Shared by the client and the stand-in game server, so it depends on nothing. Only the
// numbers that code names stand here; every number with a text is in the error-text
// tables (kqErrorCodeText).
enum EErrorCode : int {
    EErrorCode_UnknownError = 4000,
    EErrorCode_InvalidRequest = 1003,
    // What a request would spend is more than the player holds.
    EErrorCode_GoldNotEnough = 1004,
    EErrorCode_DiamondNotEnough = 1005,
    EErrorCode_ResourceNotEnough = 1006,
    EErrorCode_SkillPointNotEnough = 1013,
    // A building or hero may not rise above the player's level.
    EErrorCode_LevelLimit = 1017,
    EErrorCode_MaterialNotEnough = 1018,
    // The player is not (or no longer) logged in: any server saying so ends the game state.
    EErrorCode_NoLogin = 1031,
    // The game server refused the login ticket.
    EErrorCode_WrongTicket = 1033,
    // The login server refused the distribution channel's token.
    EErrorCode_LS_TokenError = 1034,
};
