/*
 * Holds the shared look of the reports as XML text and hands it out as a parsed tree. The styles
 * set fonts, borders and spacing under a class name. The parts are ready-made blocks: their
 * attributes list the parameters with default values, such as code128 for the barcode type, and
 * their content refers to these in braces.
 */
#include "platform/report/template/house_style.h"

namespace quvex::report {

namespace {

// Black on white with a light shade, because these sheets are faxed, copied and printed on dot-matrix printers.
constexpr char HouseStyle[] = R"(
<house>
  <style name="company" size="13" bold="1" align="center"/>
  <style name="title" size="19" bold="1" align="center"/>
  <style name="section" size="10.5" bold="1" above="3"/>
  <style name="note" size="8" color="#555555"/>
  <style name="terms" size="9" above="2" valign="top"/>
  <style name="signature" above="7"/>
  <style name="rule" border="top" lineWidth="0.4" height="1" above="1"/>

  <style name="cell" border="all" height="7" padding="1.2 0.6" align="auto"/>
  <style name="label" background="#f0f0f0" align="center"/>
  <style name="heading" border="all" height="7.5" padding="0.5" background="#e8e8e8" bold="1" align="center"/>
  <style name="total" border="all" height="7" padding="1.2 0.6" align="auto" bold="1"/>

  <part name="heading" company="" title="" barcode="" type="code128">
    <row widths="54 * 54">
      <text/>
      <box>
        <text class="company">{company}</text>
        <text class="title">{title}</text>
      </box>
      <barcode type="{type}" height="14" align="right" size="8">{barcode}</barcode>
    </row>
    <box class="rule"/>
  </part>

  <part name="title" company="" title="">
    <text class="company">{company}</text>
    <text class="title">{title}</text>
    <box class="rule"/>
  </part>

  <part name="footer" text="">
    <row class="note" above="1.5">
      <text>列印时间：[Date] [Time]</text>
      <text align="center">{text}</text>
      <text align="right">第 [Page] 页 / 共 [TotalPages] 页</text>
    </row>
  </part>
</house>)";

} // namespace

const Node &houseStyle()
{
    // Parsed at the first call and kept until the program ends, so callers may hold the reference.
    // C++ runs this initialisation once even with several threads. An error in the text above
    // would surface here as a TemplateError, not at compile time.
    static const Node house = parseXml(HouseStyle);
    return house;
}

} // namespace quvex::report
