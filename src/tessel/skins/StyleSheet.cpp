/*
 * Fills a theme with named styles, each a list of settings for one widget type. The tables pass
 * through one small template that defines their entries in turn, and the helpers above them build
 * settings that several tables share. Skins, icons and fonts are referred to by strings, so the
 * compiler does not notice a misspelt one. Colours that recur come from the palette, and the
 * height of the title bar comes from the header.
 */
#include "tessel/skins/StyleSheet.h"

#include "tessel/controls/DBmp.h"
#include "tessel/controls/DButton.h"
#include "tessel/controls/DInputText.h"
#include "tessel/controls/DText.h"
#include "tessel/controls/ListItem.h"
#include "tessel/controls/Window.h"
#include "tessel/skins/Palette.h"
#include "tessel/widgets/CameraCell.h"
#include "tessel/widgets/CameraGrid.h"
#include "tessel/widgets/DateTimeDisplay.h"
#include "tessel/widgets/NavigationMenu.h"
#include "tessel/widgets/ServerListItem.h"
#include "tessel/widgets/SettingItem.h"
#include "tessel/widgets/ViewListItem.h"
#include "toolkit/Props.h"
#include "toolkit/Scroll.h"
#include "toolkit/TabStack.h"

namespace tavio {

using namespace palette;
using namespace props;

namespace {

// One row of a table. It stays a plain aggregate so that a row can be written as a braced name and
// list of settings.
template <typename W>
struct Style {
    const char* name;
    Settings<W> settings;
};

// Callers must name W, as in `styles<Text>(...)`, because it cannot be deduced from a braced
// table. An empty list of settings still defines its name.
template <typename W>
void styles(Theme& theme, const std::vector<Style<W>>& table)
{
    for (const auto& [name, settings] : table)
        theme.defineStyle(name, settings);
}

// Sets face, size and colour together, so a style that wants another colour passes it here, as
// `regular(12, 0x666666)` does. Without one the text is white.
Setting<Text> regular(int size, QRgb color = WHITE)
{
    return all<Text>({face("ui/android/fonts/regular.ttf"), fontSize(size), colour(color)});
}

Setting<Text> bold(int size)
{
    return all<Text>({face("ui/android/fonts/bold.ttf"), fontSize(size), colour(WHITE)});
}

/// A normal skin, with the family of skins whose "Hovered" and "Pressed" members go with it.
Setting<Button> skins(const QString& normal, const QString& family)
{
    // The suffixes are part of the skin names: "buttonNone" with family "button" gives
    // "buttonNone", "buttonHovered" and "buttonPressed". Renaming a skin in such a family
    // therefore breaks the lookup unless its suffix is kept.
    return all<Button>({skin(normal), hovered(family + "Hovered"), pressed(family + "Pressed")});
}

// For a family whose bare name is also its normal skin: "Title" gives "Title", "TitleHovered" and
// "TitlePressed".
Setting<Button> skins(const QString& family)
{
    return skins(family, family);
}

// The two states differ by file name alone: "checkbox" gives checkbox.png for UP and
// checkboxChecked.png for DOWN, so a new mark needs both images.
Setting<StateButton> marks(const QString& name)
{
    return all<StateButton>({stateIcon(Toggle::UP, "ui/android/img/" + name + ".png"),
                             stateIcon(Toggle::DOWN, "ui/android/img/" + name + "Checked.png")});
}

// Shared by the "ListItem" button style and the default styles of ListItem and ViewListItem, so a
// change of size or font here reaches the rows of all three.
Setting<Button> listRow()
{
    return all<Button>({size(185, 40), regular(20), skins("buttonNone", "button")});
}

// clang-format off

void registerTexts(Theme& theme)
{
    styles<Text>(theme, {
        {"Default", {regular(18)}},
        {"SubText", {regular(14)}},
        {"Caption", {regular(14)}},
    });
    // Several entries set just part of a look. "CameraTitle", for one, gives a size and a colour
    // but no font face, and the camera cell asks for it together with "Default". Adding a face or
    // dropping a value here therefore shows in such combinations too.
    styles<DText>(theme, {
        {"Default",             {regular(18)}},
        {"TitleBar",            {}},
        {"TitleBar-Title",      {fontSize(18), padding(10)}},
        {"TitleBar-Caption",    {fontSize(12), left(0)}},
        {"Server-Header",       {}},
        {"CameraTitle",         {fontSize(14), colour(0x8BC798)}},
        {"ToolTip",             {regular(12, 0x666666)}},
        {"Bold",                {bold(14)}},
        {"DateTime",            {regular(14), padding(0)}},
        {"Dark",                {colour(DARK)}},
        {"DarkTip",             {fontSize(14), wraps(), colour(0x7F7F7F), w(100_pct)}},
        {"LightTip",            {fontSize(14), wraps(), colour(0xBBBBBB), w(100_pct)}},
        {"H1",                  {fontSize(18), padding(10)}},
        {"TopMenuHeader",       {fontSize(24), padding(0)}},
        {"H3",                  {fontSize(18), padding(0), colour(GREY_TEXT)}},
        {"SettingHeader",       {fontSize(16), padding(0), colour(GREY_TEXT)}},
        {"ServerListItemTitle", {regular(22)}},
        {"ServerListItemSub",   {regular(16, GREY_TEXT)}},
        {"Stepper",             {regular(22), alignMiddle()}},
        {"StepperFaded",        {regular(22, QUIET_LINE), alignMiddle()}},
        {"SettingItemSub",      {regular(20, 0x999999)}},
        {"DateInput",           {regular(48), oneLine()}},
    });

    // Stores the names of the skins for the focused and unfocused states, but sets no skin itself.
    // "DateInput", "Settings" and "Login" therefore also list `skin("DefaultInput")`, while
    // "Default" does without.
    const Setting<DInputText> underlines = [](DInputText& input) {
        input.focusSkinName = "FocusedInput";
        input.unfocusSkinName = "DefaultInput";
    };
    const Setting<DInputText> typed = [](DInputText& input) { input.set_color(TYPED_TEXT); };
    const Setting<DInputText> masked = [](DInputText& input) { input.set_isPassword(true); };
    // "Password" turns on masking and nothing else, so it carries no font, size or underline of
    // its own.
    styles<DInputText>(theme, {
        {"DateInput", {regular(48), typed, underlines, oneLine(), skin("DefaultInput")}},
        {"Default",   {regular(18), underlines, oneLine()}},
        {"Settings",  {fontSize(26), w(100_pct), typed, underlines, skin("DefaultInput")}},
        {"Password",  {masked}},
        {"Login",     {regular(18), typed, underlines, oneLine(), skin("DefaultInput")}},
    });
}

void registerScrolling(Theme& theme)
{
    // `within` applies its settings to the scroll bar rather than to the scroll area: the bar is 5
    // units wide and 2 from the right edge. "Level1" and "Level2" leave this out and set just a
    // background.
    const Setting<Scroll> thinBar = all<Scroll>({
        within(&Scroll::get_bar, {right(2), w(5)}),
        [](Scroll& scroll) { scroll.set_autoHidesBar(true); },
    });
    styles<Scroll>(theme, {
        {"Screen",      {thinBar, fullSize(), skin("Black1")}},
        {"BlackScreen", {thinBar, fullSize()}},
        {"ViewSelect",  {thinBar, fullSize(), skin("Black1")}},
        {"Level1",      {skin("BlackGradient1")}},
        {"Level2",      {fill(0xF2F2F2)}},
    });
    // Settings outside `within` shape the slider itself, and those inside shape its thumb, so the
    // accent colour lands on the thumb and the grey on the slider.
    styles<Slider>(theme, {
        {"Default",  {size(20, 20), fill(0x969696), fillInset(2),
                      within(&Slider::get_thumb, {fill(ACCENT), fillCorners(10)})}},
        {"Settings", {size(20, 20), fill(0x969696), fillInset(8), fillCorners(20),
                      within(&Slider::get_thumb, {size(20, 20), fill(ACCENT), fillCorners(20)})}},
    });
}

void registerContainers(Theme& theme)
{
    // The bars that use TITLE_BAR_HEIGHT stay equally high when that constant changes.
    // "NormalMenu" and "TitleBar-Sub" have no height of their own and fill what holds them.
    styles<HBox>(theme, {
        {"TopMenu",            {size(100_pct, TITLE_BAR_HEIGHT)}},
        {"NormalMenu",         {fullSize(), padding(10), skin("TitleBar")}},
        {"TitleBar",           {size(100_pct, TITLE_BAR_HEIGHT)}},
        {"TitleBar-Header",    {align(LEFT, MIDDLE)}},
        {"TitleBar-Sub",       {fullSize(), padding(10), skin("TitleBar")}},
        {"Server-List-Header", {size(100_pct, 35), padding(2), align(LEFT, MIDDLE), skin("BlackGreyStripe")}},
        {"Server-Header",      {size(100_pct, TITLE_BAR_HEIGHT), align(LEFT, MIDDLE), fill(EDIT)}},
        {"NavigationMenu",     {gap(8), fill(BLACK, 0.4)}},
        {"BottomMenu",         {w(100_pct), align(CENTER, TOP), padding(5), equalChildren(), fill(BLACK)}},
    });
    // "Server-List-Container" is centred by its numbers: 5% on the left and 90% of width leave 5%
    // on the right. Changing one of the two means changing the other.
    styles<VBox>(theme, {
        {"Server-List",           {w(100_pct), gap(10), align(LEFT, MIDDLE), paddingTopAndBottom(4)}},
        {"Server-List-Container", {w(90_pct), left(5_pct), align(LEFT, MIDDLE), paddingTopAndBottom(4)}},
        {"Server-List-Item",      {align(LEFT, MIDDLE)}},
        {"Pop-Up-Content",        {skin("DarkBackground")}},
        {"LightGray",             {fullSize(), gap(10), padding(5), fill(0x555555)}},
        {"DarkGray",              {fullSize(), gap(10), padding(5), fill(0x222222)}},
    });
    styles<Window>(theme, {
        {"Default",  {}},
        {"DropDown", {fullSize(), left(0), align(RIGHT, TOP), fill(BLACK, 0.2)}},
        {"Index",    {fullSize(), left(0), top(0), skin("MainBackground")}},
        {"Pop-Up",   {fullSize(), left(0), top(0), skin("Overlay")}},
    });
    // Styles are defined per widget type, so the "Pop-Up" of Window does not serve Floating. The
    // settings are repeated here, and the two need the same edits to go on looking alike.
    styles<Floating>(theme, {
        {"Pop-Up", {fullSize(), left(0), top(0), skin("Overlay")}},
    });
}

void registerRules(Theme& theme)
{
    // Horizontal rules take their length from the parent and their thickness in units, for example
    // 100% by 1. The vertical ones swap the two.
    styles<Widget>(theme, {
        {"HR",         {size(100_pct, 1), skin("hr")}},
        {"HR2",        {size(100_pct, 3), skin("hr100"), fill(WHITE, 0.3)}},
        {"HRLight",    {size(100_pct, 1), skin("hr"), fill(0xA9A9A9)}},
        {"HRBlue",     {size(100_pct, 2), skin("hr"), fill(ACCENT)}},
        {"FullHR",     {size(100_pct, 4), skin("fullhr")}},
        {"FullHRBlue", {size(100_pct, 2), fill(ACCENT)}},
        {"VR",         {size(1, 100_pct), skin("vr")}},
        {"VRLight",    {size(1, 100_pct), skin("vr"), fill(0xA9A9A9)}},
    });
}

void registerCameraViews(Theme& theme)
{
    styles<CameraGrid>(theme, {
        {"Default", {fullSize()}},
        {"View",    {}},
    });
    // The empty entries define the name with no settings, so size and place are left to whoever
    // uses "Default" or "Grid". "Full" alone fills its parent.
    styles<CameraCell>(theme, {
        {"Default", {}},
        {"Grid",    {}},
        {"Full",    {fullSize()}},
    });
    // A lambda can stand in a table wherever a setting can. This one turns off the blue variant
    // for the "Full" badge.
    const Setting<DateTimeDisplay> plainIcon = [](DateTimeDisplay& badge) { badge.set_showBlue(false); };
    styles<DateTimeDisplay>(theme, {
        {"Default", {h(32), skins("DateButton")}},
        {"View",    {}},
        {"Full",    {size(108, 44), padding(8), plainIcon, fill(BLACK, 0.5)}},
    });
    styles<NavigationMenu>(theme, {
        {"Default", {w(100_pct), bottom(0)}},
        {"View",    {}},
        {"Full",    {}},
    });
}

/// What the toolkit's button and the localised one have alike.
template <typename W>
void registerCommonButtons(Theme& theme)
{
    // The prefix stops before the "dark" or "light" folder, so each entry picks its own set of
    // icons.
    const QString icons = "ui/android/img/ico/";
    // This table is registered for Button and again for DButton, so its settings must suit both.
    // "Default" is kept out because the two types take different skin families for it.
    styles<W>(theme, {
        {"ListItem",       {listRow()}},
        {"NumberEntry",    {}},
        {"NumericStepper", {size(48, 40), regular(20), skins("archivebutton", "button")}},
        {"Fullscreen",     {size(48, 48), regular(12), skins("archivebutton"), gap(0), iconAfterLabel()}},
        {"TopMenuButton",  {size(32, 32), regular(20), skins("Title"), alignMiddle()}},
        {"BackMenuButton", {size(32, 32), regular(20), skins("Title")}},
        {"Settings",       {w(CONTENT), gap(0), iconAfterLabel(), icon(icons + "dark/settings.png"), apart()}},
        {"MainBack",       {icon(icons + "light/mainBack.png")}},
        {"MainHome",       {icon(icons + "light/mainHome.png")}},
        {"MainRecent",     {icon(icons + "light/mainRecent.png")}},
        {"MenuItem",       {size(100_pct, 64), regular(22), alignMiddle(), padding(5), iconAfterLabel(),
                            icon(icons + "light/next.png"), apart(), fill(DARK), pressedFill(PRESSED)}},
    });
}

void registerButtons(Theme& theme)
{
    registerCommonButtons<Button>(theme);
    // No name here or in the DButton table below repeats one from the common table, so it does not
    // matter which is registered first. A repeated name would make the order count.
    styles<Button>(theme, {
        {"Default",    {size(185, 40), regular(20), skins("button")}},
        {"ServerMenu", {size(185, 40), regular(14), skins("EditButton")}},
    });
    registerCommonButtons<DButton>(theme);
    // "Login-Menu-Button" uses `skin` rather than `skins`, so it names no hovered or pressed skin.
    // "ServerBar" is half its parent's width, so two of them side by side fill a bar.
    styles<DButton>(theme, {
        {"Default",           {size(185, 40), regular(20), skins("Button")}},
        {"TitleBar",          {size(38, 38), fontSize(20), skins("Title")}},
        {"TitleBar-Icon",     {labelHidden(), iconSize(32), apart(false)}},
        {"Ptz",               {size(52, 52), labelHidden(), fillAlpha(0.2)}},
        {"Ptz-Icon",          {labelHidden(), iconSize(52), apart(false)}},
        {"Archive-Step",      {size(64, 96), fillAlpha(0.2)}},
        {"Login-Menu-Button", {size(256, 50_pct), skin("loginButton")}},
        {"ServerBar",         {size(50_pct, 100_pct), fontSize(14), skins("EditButton"), iconSize(32)}},
        {"Login",             {size(185, 36), regular(18), skins("button")}},
    });
    styles<DBmp>(theme, {
        {"TitleBar-Icon", {size(32, 32)}},
    });
}

void registerStateButtons(Theme& theme)
{
    constexpr auto UP = Toggle::UP;
    constexpr auto DOWN = Toggle::DOWN;
    // The DOWN skin is the same "buttonPressed" that `skins("button")` names for a press, so a
    // toggle that is on looks like a button held down.
    styles<DToggle>(theme, {
        {"Default", {size(185, 40), regular(22), skins("button"), stateSkin(UP, "button"),
                     stateSkin(DOWN, "buttonPressed")}},
    });
    styles<DStateButton>(theme, {
        {"Default", {size(185, 40), regular(14), skins("button")}},
    });
    styles<Checkbox>(theme, {
        {"Default",  {regular(16), marks("checkbox")}},
        {"Settings", {fontSize(24)}},
    });
    // Unlike the Checkbox table above, this one fixes the icon at 21 by 19 in both states, so the
    // mark does not change size when toggled.
    styles<DCheckbox>(theme, {
        {"Default",  {regular(16), marks("checkbox"), stateIconSize(UP, 21, 19), stateIconSize(DOWN, 21, 19)}},
        {"Settings", {fontSize(24)}},
    });
    styles<Radio>(theme, {
        {"Default",    {regular(20), marks("radio"), skins("button")}},
        {"DefaultOld", {regular(14)}},
    });
    // `wraps` is a plain field, so a lambda sets it. The gap, equal widths and grey fill go to the
    // tab bar inside, not to the pages.
    styles<TabStack>(theme, {
        {"Default", {fullSize(), [](TabStack& tabs) { tabs.wraps = true; },
                     within(&TabStack::get_tabBar, {gap(1), equalChildren(), fill(0x474747)})}},
    });
    // What is styled is the page's button in the tab bar. Both state icons are switched off, which
    // leaves the skins to tell the active tab from the others.
    styles<TabPage>(theme, {
        {"Default", {within(&TabPage::get_tabButton, {size(120, 48), noStateIcon(UP), noStateIcon(DOWN),
                     stateSkin(UP, "tab"), stateSkin(DOWN, "tabActive"), pressed("tabPressed")})}},
    });
}

void registerListRows(Theme& theme)
{
    styles<ListItem>(theme, {{"Default", {listRow()}}});
    styles<ViewListItem>(theme, {{"Default", {listRow()}}});
    // The row shows the "Clear" skin at rest and takes "ButtonHovered" and "ButtonPressed" from
    // the other family.
    styles<ServerListItem>(theme, {
        {"Default", {size(100_pct, 80), regular(22), align(LEFT, TOP), skins("Clear", "Button")}},
    });
    styles<SettingItem>(theme, {
        {"Default", {size(100_pct, 56), regular(20), align(LEFT, TOP), skins("archivebutton", "button"),
                     within(&SettingItem::get_sublabels, {align(LEFT, BOTTOM)})}},
    });
}

// clang-format on

} // namespace

// Each widget type is registered by just one of these helpers, so all its styles are found in one
// place. A new type needs its table in one of them, or a new helper called from here.
void registerStyles(Theme& theme)
{
    registerTexts(theme);
    registerScrolling(theme);
    registerContainers(theme);
    registerRules(theme);
    registerCameraViews(theme);
    registerButtons(theme);
    registerStateButtons(theme);
    registerListRows(theme);
}

} // namespace tavio
