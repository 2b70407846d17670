/*
 * Turns an error number into the sentence the player reads. Two fixed maps hold the sentences, one
 * per language, and errorCodeText picks a map by its language argument and then looks the number
 * up in it. getErrorCodeText does the same with the global LanguageType, so callers need not know
 * the language. The maps are filled at their first use and then only read, so nothing has to be
 * set up beforehand and lookups may come in any order.
 */
#include "game/gamelogic/net/kqErrorCodeText.hpp"

#include "protocol/EErrorCode.hpp"
#include "game/gamebase/GlobalVars.hpp"

// Rows are keyed partly by plain numbers and partly by EErrorCode constants. A std::map built from
// a list keeps the first row of a repeated key and drops later ones without a word, so check a new
// number against both kinds of key before adding it.
const std::map<int, std::string>& EErrorCodeMap_YueNan() {
    // A static inside the function is built on the first call, so code that runs during program
    // start-up can already ask for a text. The language guarantees a single construction even when
    // two threads arrive together.
    static const std::map<int, std::string> table = {
        {4000, "Lỗi chưa rõ"},
        {1000, "Có phiên bản mới, khởi động lại!"},
        {1001, "Dữ liệu thao tác thất bại"},
        {1002, "Khởi tạo dữ liệu thất bại"},
        {1003, "Yêu cầu không hợp lệ"},
        {1004, "Vàng không đủ, hãy nạp thêm."},
        {1005, "Kim cương không đủ, hãy nạp thêm."},
        {1006, "Tài nguyên không đủ."},
        {1007, "Tiền bát quái không đủ, hãy đi đánh Bát Quái Trận."},
        {1008, "Tiền võ đài không đủ, hãy tham gia võ đài~"},
        {1009, "Hồn ngọc không đủ, luyện mảnh võ tướng để nhận thêm~"},
        {1010, "Mảnh vạn năng không đủ, luyện hóa trang bị để nhận thêm~"},
        {1011, "Quân lệnh không đủ, hãy mua thêm."},
        {1012, "Lúa không đủ, hãy mua thêm."},
        {1013, "Điểm kỹ năng không đủ, hãy tăng  thêm."},
        {1014, "Quân công không đủ"},
        {1015, "Cấp Vip không đủ."},
        {1016, "Chủ công chưa đạt cấp để mở"},
        {1017, "Không vượt quá cấp chủ công"},
        {1018, "Nguyên liệu không đủ"},
        {1019, "Tiền QĐ không đủ"},
        {1020, "Tiền ác mộng không đủ"},
        {1021, "Ký tự quá dài hoặc quá ngắn"},
        {1022, "Tài khoản bị khóa, hãy liên hệ CSKH"},
        {1023, "Chưa đến thời gian mở hoạt động"},
        {1024, "Lỗi hoạt động, hãy thử đăng nhập lại"},
        {1025, "Thao tác quá nhanh, hãy chậm lại"},
        {1031, "Người chơi chưa đăng nhập"},
        {1032, "Lỗi tham số loại hình kênh"},
        {EErrorCode_WrongTicket, "Phiên đăng nhập không hợp lệ, hãy đăng nhập lại"},
        {EErrorCode_LS_TokenError, "Xác thực kênh thất bại, hãy đăng nhập lại"},
        {EErrorCode_NameHoldsBannedWord, "Tên nhân vật chứa từ ngữ không hợp lệ"},
        {EErrorCode_HeadIconNotOffered, "Không thể dùng ảnh đại diện này"},
        {EErrorCode_LS_WrongAccount, "Tài khoản hoặc mật khẩu không đúng"},
        {EErrorCode_LS_NameTaken, "Tên tài khoản này đã có người dùng"},
        {EErrorCode_LS_PasswordsDiffer, "Hai lần nhập mật khẩu không giống nhau"},
        {EErrorCode_LS_BadName, "Tài khoản không được chứa chữ có dấu, dấu cách hay ký tự đặc biệt"},
        {EErrorCode_AS_ServerClosed, "Máy chủ đang bảo trì, hãy chọn máy chủ khác"},
        {EErrorCode_LS_BadPassword, "Mật khẩu không được để trống hoặc quá dài"},
        {EErrorCode_AwardNotDue, "Chưa đến lúc nhận thưởng"},
        {EErrorCode_GiftCodeUsed, "Mã quà tặng này đã được sử dụng"},
        {EErrorCode_BattleResultRefused, "Kết quả trận đấu không khớp, trận đấu không được ghi nhận"},
        {EErrorCode_BattleTicketWrong, "Thông tin trận đấu không hợp lệ, hãy đánh lại"},
        {5007, "Bạn đã bị cấm ngôn, hãy liên hệ chăm sóc khách hàng"},
    };
    // The reference stays good for the rest of the run, so callers may keep iterators and
    // references into the table.
    return table;
}

// Holds the same keys as EErrorCodeMap_YueNan, in the same order. Keep the two in step: a row
// added to one table alone makes the other language show the bare number.
const std::map<int, std::string>& EErrorCodeMap() {
    static const std::map<int, std::string> table = {
        {4000, "未知错误"},
        {1000, "有新版本，请重新启动！"},
        {1001, "数据操作失败"},
        {1002, "数据初始化失败"},
        {1003, "无效的请求"},
        {1004, "金币不足，请充值。"},
        {1005, "钻石不足，请充值。"},
        {1006, "资源不足。"},
        {1007, "八卦币不足，请去挑战八卦阵。"},
        {1008, "竞技币不足，请参加竞技场~"},
        {1009, "魂玉不足，炼化武将碎片可获得更多~"},
        {1010, "万能碎片不足，炼化装备可获得更多~"},
        {1011, "军令不足，请购买。"},
        {1012, "粮食不足，请购买。"},
        {1013, "技能点不足，请增加。"},
        {1014, "军功不足"},
        {1015, "VIP等级不足。"},
        {1016, "主公等级不足，尚未开启"},
        {1017, "不能超过主公等级"},
        {1018, "材料不足"},
        {1019, "军团币不足"},
        {1020, "噩梦币不足"},
        {1021, "字符过长或过短"},
        {1022, "账号已被锁定，请联系客服"},
        {1023, "活动尚未开启"},
        {1024, "活动出错，请重新登录"},
        {1025, "操作过快，请慢一点"},
        {1031, "玩家未登录"},
        {1032, "渠道类型参数错误"},
        {EErrorCode_WrongTicket, "登录凭证无效，请重新登录"},
        {EErrorCode_LS_TokenError, "渠道验证失败，请重新登录"},
        {EErrorCode_NameHoldsBannedWord, "角色名含有非法字词"},
        {EErrorCode_HeadIconNotOffered, "无法使用该头像"},
        {EErrorCode_LS_WrongAccount, "账号或密码错误"},
        {EErrorCode_LS_NameTaken, "该账号已被注册"},
        {EErrorCode_LS_PasswordsDiffer, "两次输入的密码不一致"},
        {EErrorCode_LS_BadName, "账号不能包含带声调的字母、空格或特殊字符"},
        {EErrorCode_AS_ServerClosed, "服务器维护中，请选择其他服务器"},
        {EErrorCode_LS_BadPassword, "密码不能为空或过长"},
        {EErrorCode_AwardNotDue, "尚未到领取奖励的时间"},
        {EErrorCode_GiftCodeUsed, "该礼包码已使用"},
        {EErrorCode_BattleResultRefused, "战斗结果不符，本场战斗不予记录"},
        {EErrorCode_BattleTicketWrong, "战斗信息无效，请重新战斗"},
        {5007, "您已被禁言，请联系客服"},
    };
    return table;
}

// Two kinds of miss differ here. With CHINENS_TRANS, 1006 gives its sentence, while a number
// without a row comes back as its own digits, so the player still has something to report. A
// language that is neither of the two gives an empty text, whatever the number.
std::string errorCodeText(int code, int languageType) {
    const std::map<int, std::string>* table = nullptr;
    // Taking the address inside the branch means the table of the other language is not built
    // until somebody asks for it.
    if (languageType == CHINENS_TRANS) table = &EErrorCodeMap();
    else if (languageType == YUENAN_TRANS) table = &EErrorCodeMap_YueNan();
    else return "";
    // The table is const, so the lookup goes through find; operator[] would need to insert a row
    // for an unknown number and does not compile here.
    auto it = table->find(code);
    return it == table->end() ? std::to_string(code) : it->second;
}

// LanguageType is read at every call, so a change of language shows in the next text.
std::string getErrorCodeText(int code) { return errorCodeText(code, LanguageType); }
