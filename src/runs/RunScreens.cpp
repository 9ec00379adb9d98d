/*
 * Makes the run home page available to the storyboard and registers a callback that starts the
 * shared step counter from a given date.
 */
#include "runs/RunScreens.h"

#include <memory>

#include "runs/HomePageViewController.h"
#include "runs/StepCountStarter.h"
#include "runs/StepCounter.h"

void registerRunScreens(kit::Storyboard& storyboard) {
    storyboard.registerScreen<HomePageViewController>();
    StepCountStarter::install(
        [](double fromDate) { StepCounter::defaultStepCounter().startPedometerUpdatesFromDate(fromDate); });
}
