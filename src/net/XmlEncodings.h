#pragma once

#include <expat.h>

// The encodings a reply may declare beyond those expat reads itself: GB2312, GBK and GB18030, read
// through ICU. GB18030's four-byte forms have no place in expat's scheme (their length shows only
// in the second byte), so a reply using them fails to read; the two-byte forms cover GBK whole.
class XmlEncodings {
  public:
    // Lets the parser read a document declaring one of those encodings.
    static void install(XML_Parser parser);

  private:
    static int XMLCALL handleUnknown(void* data, const XML_Char* name, XML_Encoding* info);
};
