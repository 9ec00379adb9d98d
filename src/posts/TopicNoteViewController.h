#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Button.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextView.h"
#include "kit/ui/ViewController.h"
#include "posts/PicturePicking.h"
#include "posts/ZQCollentionDataSource.h"
#include "records/UserInfo.h"
#include "ui/PickedPictures.h"
#include "ui/ZQIssueContent.h"
#include "ui/ZQShowMessage.h"

// Writing a new post in a circle: a text of up to 500 characters and up to nine pictures,
// uploaded first and then named in the post.
class TopicNoteViewController : public kit::ViewController,
                                public kit::CollectionViewDelegate,
                                public kit::AlertViewDelegate {
  public:
    static constexpr const char* storyboardIdentifier = "TopicNoteViewController";
    static constexpr std::int64_t maximumTextLength = 500;
    // A published post took its pictures away from the picked ones.
    static constexpr const char* picturesTakenNotification = "TopicNotePicturesTaken";

    std::string className() const override { return "TopicNoteViewController"; }

    // Called once a post was published.
    void issueCommentSuccess(std::function<void()> block) { topicNoteViewControllerBlock = std::move(block); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void doBackBtn();
    void doIssueCommentBtn();
    void tapHiddenKeyBoard();

    kit::Size sizeForItemAtIndexPath(kit::CollectionView& collection, kit::IndexPath indexPath) override;
    kit::EdgeInsets insetForSectionAtIndex(kit::CollectionView& collection, int section) override;
    void didSelectItemAtIndexPath(kit::CollectionView& collection, kit::IndexPath indexPath) override;
    void clickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;

    kit::Value passSocId;
    std::function<void()> topicNoteViewControllerBlock;
    std::shared_ptr<kit::TextView> commentText;
    std::shared_ptr<kit::Label> placeholderLabel;
    kit::CollectionView* conllection = nullptr;
    kit::Button* issueCommentBtn = nullptr;
    std::shared_ptr<ZQCollentionDataSource> collectionDataSource;
    std::shared_ptr<PicturePicking> picturePicking;
    std::shared_ptr<ZQIssueContent> issueContent;
    std::shared_ptr<ZQShowMessage> showLoad;
    std::shared_ptr<UserInfo> userInfo;

  private:
    using Pictures = std::vector<std::shared_ptr<kit::Image>>;
    // The pictures this user picked, kept for their next composer.
    std::shared_ptr<PickedPictures> pictures_;

    PickedPictures& picked() { return *pictures_; }

    void showPictureGrid();
    void redrawPictureGrid();
    void nameUploadedPictures(const std::string& fileNames, const std::string& text, const Pictures& sent);
    void published(const Pictures& sent);
};
