#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Image.h"
#include "kit/ui/ViewController.h"

namespace kit {

class AssetsPickerController;

class AssetsPickerControllerDelegate {
  public:
    virtual ~AssetsPickerControllerDelegate() = default;
    // The full-size pictures of the chosen assets, in the order they were chosen.
    virtual void didFinishPickingAssets(AssetsPickerController&, const std::vector<std::shared_ptr<Image>>&) {
    }
    virtual void assetsPickerControllerDidCancel(AssetsPickerController&) {}
};

// The multi-select photo picker, presented over the screen that asks. Headless: the person's
// choice comes from tests and the simulator through choose() and cancel(). It never dismisses
// itself; its delegate does.
class AssetsPickerController : public ViewController {
  public:
    std::string className() const override { return "AssetsPickerController"; }

    // The album it opens on.
    std::string albumName = "Camera Roll";
    // How many pictures may be chosen at most.
    int maximumNumberOfSelection = 0;
    std::weak_ptr<AssetsPickerControllerDelegate> delegate;

    // The person chooses the pictures and taps done. False, and nothing is reported, when they
    // are more than the picker allows (its done button stays off).
    bool choose(const std::vector<std::shared_ptr<Image>>& pictures);
    void cancel();
};

}  // namespace kit
