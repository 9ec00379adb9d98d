#pragma once

// The texts a user reads on many screens, written once so that they stay the same everywhere.
struct UserTexts {
    // A request failed: no network, a time-out, or a reply that could not be read.
    static constexpr const char* networkWeak = "网络不给力";
    // The server answered but could not do it.
    static constexpr const char* systemBusy = "系统忙";
    static constexpr const char* alertTitle = "提示";
    static constexpr const char* cancel = "取消";
    static constexpr const char* confirm = "确定";
    static constexpr const char* back = "返回";
    static constexpr const char* takePhoto = "拍照";
    static constexpr const char* pickFromAlbum = "从相册中选取";
    static constexpr const char* uploadFailed = "上传失败";
    static constexpr const char* signUpSucceeded = "报名成功";
    static constexpr const char* signUpFailed = "报名失败";
    static constexpr const char* deleteFailed = "删除失败";
    static constexpr const char* reportSucceeded = "举报成功";
    static constexpr const char* reportFailed = "举报失败";
    static constexpr const char* lastPage = "已经是最后一页了";
    static constexpr const char* serverUnreachable = "与服务器连接失败";
    static constexpr const char* chooseShareWay = "请选择分享方式";
    static constexpr const char* shareToWeibo = "分享到微博";
    static constexpr const char* shareToMoments = "分享到微信朋友圈";
    static constexpr const char* shareToWeChatFriend = "分享到微信好友";
    static constexpr const char* shareToQQ = "分享到QQ";
};
