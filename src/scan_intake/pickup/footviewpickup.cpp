/*
 * Adapts the "Left Foot" and "Right Foot" windows to the PickupView calls the pick-ups make.
 * FootViewPickup forwards each call to the FootView it holds by reference, and its capture is
 * written through Save_JPEG. FootViewPickups keeps one adapter per side and rebuilds it on every
 * footView request, so the adapter always wraps the window ::footView returns at that moment.
 */
#include "footviewpickup.h"

#include "footviewinterface.h"
#include "picture.h"

namespace {

class FootViewPickup : public PickupView
{
public:
    explicit FootViewPickup(FootView &view)
        : m_view(view)
    {}

    void loadModelFile(const QString &path) override { m_view.loadModelFile(path); }
    void setCaption(const QString &path) override { m_view.setCaption(path); }
    void smooth() override { m_view.smooth(); }
    void showNormal() override { m_view.showNormal(); }
    void writeInitialSnapshot() override { m_view.writeInitialSnapshot(); }
    void saveModel(const QString &path) override { m_view.saveModel(path); }
    void ViewBottom() override { m_view.ViewBottom(); }
    void saveCapture(const QString &jpegPath) override { Save_JPEG(m_view.capture(), jpegPath, 90); }

private:
    FootView &m_view;
};

} // namespace

FootViewPickups::FootViewPickups() = default;
FootViewPickups::~FootViewPickups() = default;

PickupView &FootViewPickups::footView(Side side)
{
    // Asked afresh each time: the window may have been closed (and so
    // deleted) since the last pick-up.
    FootView &view = ::footView(side);
    // Assigning the new adapter destroys the one this side held before, so a reference returned by
    // an earlier call for the same side must not be used after this call.
    std::unique_ptr<PickupView> &adapter = m_views[side.index()];
    adapter = std::make_unique<FootViewPickup>(view);
    return *adapter;
}
