#include "runs/RunScreens.h"

#include <memory>

#include "app/StepCountStarter.h"
#include "runs/HomePageViewController.h"
#include "runs/StepCounter.h"

void registerRunScreens(kit::Storyboard& storyboard) {
    storyboard.registerScreen<HomePageViewController>();
    StepCountStarter::install(
        [](double fromDate) { StepCounter::defaultStepCounter().startPedometerUpdatesFromDate(fromDate); });
}
