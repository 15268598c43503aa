<?xml version="1.0" encoding="UTF-8"?>
<!-- Shows an XML result document as a page. All its text is preformatted; the elements only divide it. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" doctype-system="about:legacy-compat"/>

  <xsl:template match="/Korvanel">
    <html>
      <head>
        <title>Korvanel results</title>
        <style>
          body { margin: 16px 24px; color: #1d2733; font: 13px system-ui, sans-serif; }
          h1 { color: #1f5f8b; font-size: 20px; border-bottom: 2px solid #1f5f8b; }
          pre { margin: 0; font: 12px/1.3 ui-monospace, "DejaVu Sans Mono", "Courier New", monospace; }
          pre.section { margin: 8px 0; padding: 0 12px; width: max-content; background: #f3f7fa;
                        border-left: 3px solid #1f5f8b; }
          cite { display: block; margin-left: 24px; color: #566573; }
        </style>
      </head>
      <body>
        <xsl:apply-templates select="*"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="header">
    <h1><xsl:value-of select="."/></h1>
  </xsl:template>

  <xsl:template match="A">
    <a id="{@NAME}"></a>
  </xsl:template>

  <xsl:template match="Reference">
    <cite><xsl:value-of select="."/></cite>
  </xsl:template>

  <xsl:template match="data">
    <xsl:if test="normalize-space()">
      <pre><xsl:value-of select="."/></pre>
    </xsl:if>
  </xsl:template>

  <!-- Any other element is a section: one table, named for the scripts that read it. -->
  <xsl:template match="*">
    <pre class="section" title="{name()}"><xsl:value-of select="."/></pre>
  </xsl:template>
</xsl:stylesheet>
