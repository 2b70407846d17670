// The three dispatch maps of the network object: answers over HTTP by message number,
// notice handlers by notice id, and messages of the WebSocket channel by message number.
// One table each; every message family adds its rows here, beside its own source file.
#include "game/gamelogic/net/ENoticeEvent.hpp"
#include "game/gamelogic/net/kqNetMsgHandler.hpp"

void kqNetMsgHandler::buildMaps() {
    using H = kqNetMsgHandler;
    m_handlerMap = {
        // --- errors and general notices -------------------------------------------------
        {MSG_ID::LS_ErrorCode_Ack, &H::LS_ErrorCode_Ack},
        {MSG_ID::AS_ErrorCode_Ack, &H::AS_ErrorCode_Ack},
        {MSG_ID::ErrorCode_Ack, &H::ErrorCode_Ack},
        {MSG_ID::GetNotice_Ack, &H::GetNotice_Ack},
        {MSG_ID::DailyRefresh_Ack, &H::DailyRefresh_Ack},
        // --- login ----------------------------------------------------------------------
        {MSG_ID::Login_Out_Ack, &H::Logout_Ack},
        {MSG_ID::LS_Login_Ack, &H::LS_LoginAck},
        {MSG_ID::LS_FastGameUser_Ack, &H::LS_FastGameUserAck},
        {MSG_ID::LS_FastRegUser_Ack, &H::LS_FastRegUserAck},
        {MSG_ID::AS_AreaList_Ack, &H::AS_AreaList_Ack},
        {MSG_ID::AS_RoleInfo_Ack, &H::AS_RoleInfoAck},
        {MSG_ID::Enter_Game_Ack, &H::EnterGame_Ack},
        // --- the player's profile -------------------------------------------------------
        {MSG_ID::PlayerNameChange_Ack, &H::PlayerNameChange_Ack},
        {MSG_ID::PlayerHeadIconChange_Ack, &H::PlayerHeadIconChange_Ack},
        {MSG_ID::PlayerBaseInfo_Ack, &H::PlayerBaseInfo_Ack},
        // --- activities -----------------------------------------------------------------
        {MSG_ID::OnlineAward_Ack, &H::OnlineAward_Ack},
    };

    m_serveNoticeEventMap = {
        {ENoticeEvent::TaskHasAward, &H::MainTaskFinish_Notify},
        {ENoticeEvent::RewardTaskHasAward, &H::RewardTaskFinish_Notify},
        {ENoticeEvent::ActiveTaskHasAward, &H::ActivityAwardFinish_Notify},
        {ENoticeEvent::ArenaFight, &H::FightArenaRecord_Notify},
        {ENoticeEvent::LegionJoin, &H::LegionJoin},
        {ENoticeEvent::LegionMemberList, &H::LegionMemberList},
    };

    m_wsHandlerMap = {
        {MSG_ID::WS_LoginIn_Ack, &H::WS_LoginIn_Ack},
        {MSG_ID::WS_ErrorCode_Ack, &H::WS_ErrorCode_Ack},
        {MSG_ID::WS_LoginOut_Ack, &H::WS_LoginOut_Ack},
        {MSG_ID::WS_Chat_Ntf, &H::WS_Chat_Ntf},
        {MSG_ID::WS_NoticePush_Ack, &H::WS_NoticePush_Ack},
        {MSG_ID::WS_SysNoticePush_Ack, &H::WS_SystemNotice_Ack},
        {MSG_ID::WS_OnlineState_Ack, &H::FriendsState_Ack},
    };
}
