#pragma once

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "activities/ActivityInfo.h"
#include "activities/ActivityScreens.h"
#include "activities/InputDialogView.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Settings.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"
#include "net/ToastHook.h"
#include "store/ZQFileCenter.h"
#include "tests/support/PhoneFixture.h"
#include "ui/DialogView.h"
#include "ui/DialogWithOkView.h"
#include "ui/ZQShowMessage.h"

// A launched phone with a stored user "12", showing the activity screens, with readers of what
// they show. The payment settings hold a key made for the test run.
class ActivityFixture : public PhoneFixture {
  protected:
    void SetUp() override {
        device.launch();
        previousToast_ = ToastHook::install({});
        ZQShowMessage::installAsToastHook();
        registerActivityScreens(kit::Storyboard::main());
        UserInfo user;
        user.userId = "12";
        user.userName = "跑者";
        user.sign = "签名";
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
        kit::Settings& settings = kit::Settings::shared();
        settings.set("alipay.partner", "2088001");
        settings.set("alipay.sellerId", "seller@vantu.example");
        settings.set("alipay.privateKey", testKey().privateBase64);
        settings.set("alipay.notifyHost", "notify.vantu.example");
        settings.set("alipay.showUrl", "m.alipay.com");
        settings.set("wechatPay.partnerId", "1230001");
        settings.set("wechatPay.apiKey", apiKey);
    }

    void TearDown() override {
        // A command in flight holds its screen until it is answered: let every one end.
        server().stop();
        device.settle();
        DialogView::defaultView()->dismissView();
        DialogWithOkView::defaultView()->dismissView();
        InputDialogView::defaultView()->doCancelBtn();
        ToastHook::install(previousToast_);
    }

    static constexpr const char* activityPagePath = "/activity/A7";
    static constexpr const char* apiKey = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

    struct TestKey {
        std::string privateBase64;
        std::string publicPem;
    };
    // One RSA key for the whole run: its private half as the setting wants it (PKCS #8 in base64
    // on one line), its public half to check signatures.
    static const TestKey& testKey() {
        static const TestKey key = [] {
            TestKey made;
            EVP_PKEY* pkey = EVP_RSA_gen(1024);
            BIO* privateBio = BIO_new(BIO_s_mem());
            PEM_write_bio_PKCS8PrivateKey(privateBio, pkey, nullptr, nullptr, 0, nullptr, nullptr);
            made.privateBase64 = pemBody(privateBio);
            BIO* publicBio = BIO_new(BIO_s_mem());
            PEM_write_bio_PUBKEY(publicBio, pkey);
            char* data = nullptr;
            long length = BIO_get_mem_data(publicBio, &data);
            made.publicPem.assign(data, static_cast<std::size_t>(length));
            BIO_free(privateBio);
            BIO_free(publicBio);
            EVP_PKEY_free(pkey);
            return made;
        }();
        return key;
    }
    // Whether the base64 signature is the test key's RSA SHA-1 signature of the text.
    static bool verifies(const std::string& text, const std::string& base64Signature) {
        std::vector<unsigned char> signature(base64Signature.size());
        int length =
            EVP_DecodeBlock(signature.data(), reinterpret_cast<const unsigned char*>(base64Signature.data()),
                            static_cast<int>(base64Signature.size()));
        if (length < 0) {
            return false;
        }
        length -= static_cast<int>(std::count(base64Signature.begin(), base64Signature.end(), '='));
        BIO* bio = BIO_new_mem_buf(testKey().publicPem.data(), static_cast<int>(testKey().publicPem.size()));
        EVP_PKEY* pkey = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        bool ok = EVP_DigestVerifyInit(context, nullptr, EVP_sha1(), nullptr, pkey) == 1 &&
                  EVP_DigestVerify(context, signature.data(), static_cast<std::size_t>(length),
                                   reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
        EVP_MD_CTX_free(context);
        EVP_PKEY_free(pkey);
        BIO_free(bio);
        return ok;
    }

    // The screen of that storyboard id as the window's root, inside a navigation stack.
    template <class Screen>
    std::shared_ptr<Screen> show(const std::string& storyboardId,
                                 const std::function<void(Screen&)>& prepare = {}) {
        auto screen = std::dynamic_pointer_cast<Screen>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier(storyboardId));
        if (screen && prepare) {
            prepare(*screen);
        }
        window().setRootViewController(kit::NavigationController::make(screen));
        return screen;
    }

    // An open, not yet joined activity whose page the fake server serves.
    std::shared_ptr<ActivityInfo> activity(const std::string& price, const std::string& title = "城市夜跑") {
        auto info = std::make_shared<ActivityInfo>();
        info->acitivity = title;
        info->acitivityId = "A7";
        info->realPrice = price;
        info->applyAble = "1";
        info->isOver = "0";
        info->state = "0";
        info->url = server().baseUrl() + activityPagePath;
        info->activityName = "夜跑";
        return info;
    }

    // Types every participant field of the sign-up form on top, each on its own field screen:
    // phone, name, identity number, the emergency contact's name and phone.
    void fillParticipant() {
        const std::pair<int, const char*> fields[] = {
            {2, "13800138000"}, {3, "张三"}, {4, "110101199003071234"}, {6, "李四"}, {7, "13900139000"}};
        for (const auto& [row, text] : fields) {
            ASSERT_TRUE(ui().selectRow("tableView", row));
            ASSERT_TRUE(ui().type("text", text));
            ASSERT_TRUE(ui().tap("btn"));
        }
    }

    ReceivedCommand awaitCommand(const std::string& opType, std::size_t count = 1) {
        EXPECT_TRUE(server().waitForCommands(opType, count)) << opType;
        auto commands = server().commands(opType);
        return commands.size() < count ? ReceivedCommand{} : commands[count - 1];
    }

  private:
    static std::string pemBody(BIO* bio) {
        char* data = nullptr;
        long length = BIO_get_mem_data(bio, &data);
        std::string body;
        std::string pem(data, static_cast<std::size_t>(length));
        std::size_t start = 0;
        while (start < pem.size()) {
            std::size_t end = pem.find('\n', start);
            std::string line = pem.substr(start, end - start);
            if (line.rfind("-----", 0) != 0) {
                body += line;
            }
            start = end == std::string::npos ? pem.size() : end + 1;
        }
        return body;
    }

    ToastHook::Presenter previousToast_;
};
